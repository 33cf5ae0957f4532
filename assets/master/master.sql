-- The master database: the kinds of cats and the player's levels.

-- stage_no is the stage that awards the cat, or one of ORMAccessMst::SpecialStageNo. The conditions are a list that a
-- negative kind ends. image_id always equals id.
CREATE TABLE mst_cat (
  id INTEGER PRIMARY KEY, name TEXT, name_en TEXT, image_id INTEGER, stage_no INTEGER,
  condition_patterns1 INTEGER DEFAULT -1, condition_patterns1_value INTEGER DEFAULT 0,
  condition_patterns2 INTEGER DEFAULT -1, condition_patterns2_value INTEGER DEFAULT 0,
  condition_patterns3 INTEGER DEFAULT -1, condition_patterns3_value INTEGER DEFAULT 0,
  description TEXT, description_en TEXT
);

-- Won on a stage. Condition 1 is any clear; condition 2 asks for that many moves left, so it needs a stage of moves.
-- Cat 1 must stay free on stage 1: the room's tutorial needs a cat, and nothing else gives the first one.
INSERT INTO mst_cat (id, name, name_en, stage_no, condition_patterns1, condition_patterns1_value) VALUES
  (1, '茶トラ', 'Orange Tabby', 1, 1, 0),
  (2, '三毛', 'Calico', 5, 1, 0),
  (3, 'ハチワレ', 'Tuxedo', 10, 1, 0),
  (4, 'サバトラ', 'Silver Tabby', 16, 1, 0),
  (5, 'シャム', 'Siamese', 24, 1, 0),
  (6, 'しろねこ', 'Snow White', 33, 1, 0),
  (7, 'くろねこ', 'Midnight', 42, 2, 2),
  (8, 'キジトラ', 'Brown Tabby', 55, 1, 0),
  (9, 'ロシアンブルー', 'Russian Blue', 70, 1, 0),
  (10, 'うしねこ', 'Moo', 88, 2, 2),
  (11, 'スコティッシュ', 'Scottish Fold', 110, 1, 0),
  (12, 'サビねこ', 'Tortie', 135, 2, 3),
  (13, 'ベンガル', 'Bengal', 165, 1, 0),
  (14, 'ペルシャ', 'Persian', 200, 1, 0),
  (15, 'ボブテイル', 'Bobtail', 240, 2, 3),
  (16, 'メインクーン', 'Maine Coon', 290, 1, 0),
  (17, 'アビシニアン', 'Abyssinian', 350, 2, 3),
  (18, 'ラグドール', 'Ragdoll', 420, 1, 0),
  (19, 'スフィンクス', 'Sphynx', 500, 1, 0);
UPDATE mst_cat SET
  description = printf('ステージ%dをクリアでゲット！', stage_no),
  description_en = printf('Clear stage %d!', stage_no)
WHERE condition_patterns1 = 1;
UPDATE mst_cat SET
  description = printf('ステージ%dを%d手以上残してクリア！', stage_no, condition_patterns1_value),
  description_en = printf('Clear stage %d with %d moves to spare!', stage_no, condition_patterns1_value)
WHERE condition_patterns1 = 2;

-- Rare cats, met at a stage's first move (-4) or with its continue (-5): the lowest stage, and the chance in percent.
INSERT INTO mst_cat (id, name, name_en, stage_no, condition_patterns1, condition_patterns1_value) VALUES
  (20, 'パンダねこ', 'Panda', -4, 12, 8),
  (21, 'トラねこ', 'Tiger', -4, 45, 6),
  (23, 'かいぞくねこ', 'Pirate', -5, 20, 15),
  (24, 'セーラーねこ', 'Sailor', -4, 80, 5),
  (25, 'コックねこ', 'Chef', -4, 130, 4),
  (26, 'にんじゃねこ', 'Ninja', -5, 100, 10);
UPDATE mst_cat SET
  description = printf('ステージ%d以降で、たまに出会えるよ！', condition_patterns1),
  description_en = printf('Sometimes turns up from stage %d on!', condition_patterns1)
WHERE stage_no = -4;
UPDATE mst_cat SET
  description = printf('ステージ%d以降のコンティニューで、たまに出会えるよ！', condition_patterns1),
  description_en = printf('Sometimes turns up at a continue, from stage %d on!', condition_patterns1)
WHERE stage_no = -5;

-- Born only of a mix, with this chance per 1000.
INSERT INTO mst_cat (id, name, name_en, stage_no, condition_patterns1) VALUES
  (33, 'ライオンねこ', 'Lion', -3, 150),
  (34, 'いちごねこ', 'Strawberry', -3, 250),
  (39, 'ほしぞらねこ', 'Stardust', -3, 60);
UPDATE mst_cat SET
  description = 'ミックスで生まれることがあるよ！',
  description_en = 'Sometimes born when two cats are mixed!'
WHERE stage_no = -3;

-- Bought (-2), or given by an event (-1), for badges (-6) or by an achievement (-7, -8).
INSERT INTO mst_cat (id, name, name_en, stage_no, description, description_en) VALUES
  (22, 'おうじさま', 'Prince', -2, 'ネコ缶と交換で仲間になるよ！', 'Trade Cat food to welcome this cat!'),
  (27, 'さくらねこ', 'Sakura', -1, 'イベントの報酬でゲット！', 'A reward from a special event!'),
  (28, 'アロハねこ', 'Aloha', -1, 'イベントの報酬でゲット！', 'A reward from a special event!'),
  (29, 'まじょねこ', 'Witch', -1, 'イベントの報酬でゲット！', 'A reward from a special event!'),
  (30, 'サンタねこ', 'Santa', -1, 'イベントの報酬でゲット！', 'A reward from a special event!'),
  (31, 'まねきねこ', 'Lucky Cat', -8, 'おうちに出せるネコを10匹にしよう！', 'Make room for 10 cats at home!'),
  (32, 'しんしねこ', 'Gentleman', -6, 'イベントでバッジを集めよう！', 'Collect badges in events!'),
  (35, 'マンチカン', 'Munchkin', -7, '1匹のなつき度をMAXにしよう！', 'Win the full love of 1 cat!'),
  (36, 'てんしねこ', 'Angel', -7, '5匹のなつき度をMAXにしよう！', 'Win the full love of 5 cats!'),
  (37, 'こあくまねこ', 'Imp', -7, '15匹のなつき度をMAXにしよう！', 'Win the full love of 15 cats!'),
  (38, 'みつばちねこ', 'Honeybee', -7, '30匹のなつき度をMAXにしよう！', 'Win the full love of 30 cats!');

UPDATE mst_cat SET image_id = id;

-- star is the total of normal-stage stars that reaches the level; the reward is item_num of item_type (1: diamonds).
CREATE TABLE mst_level (id INTEGER PRIMARY KEY, star INTEGER, item_type INTEGER DEFAULT 1, item_num INTEGER);

INSERT INTO mst_level (id, star, item_num) VALUES
  (1, 0, 0), (2, 4, 1), (3, 8, 1), (4, 13, 1), (5, 18, 3),
  (6, 24, 1), (7, 30, 1), (8, 36, 1), (9, 42, 1), (10, 49, 5),
  (11, 56, 1), (12, 63, 1), (13, 70, 1), (14, 78, 1), (15, 86, 3),
  (16, 96, 1), (17, 106, 1), (18, 116, 1), (19, 126, 1), (20, 137, 5),
  (21, 148, 1), (22, 159, 1), (23, 171, 1), (24, 183, 1), (25, 195, 3),
  (26, 208, 1), (27, 221, 1), (28, 234, 1), (29, 248, 1), (30, 262, 5),
  (31, 276, 1), (32, 291, 1), (33, 306, 1), (34, 321, 1), (35, 337, 3),
  (36, 353, 1), (37, 369, 1), (38, 386, 1), (39, 403, 1), (40, 420, 5),
  (41, 438, 1), (42, 456, 1), (43, 474, 1), (44, 493, 1), (45, 512, 3),
  (46, 531, 1), (47, 551, 1), (48, 571, 1), (49, 591, 1), (50, 612, 5),
  (51, 633, 1), (52, 654, 1), (53, 676, 1), (54, 698, 1), (55, 720, 3),
  (56, 743, 1), (57, 766, 1), (58, 789, 1), (59, 813, 1), (60, 837, 5),
  (61, 861, 1), (62, 886, 1), (63, 911, 1), (64, 936, 1), (65, 962, 3),
  (66, 988, 1), (67, 1014, 1), (68, 1041, 1), (69, 1068, 1), (70, 1095, 5),
  (71, 1123, 1), (72, 1151, 1), (73, 1179, 1), (74, 1208, 1), (75, 1237, 3),
  (76, 1266, 1), (77, 1296, 1), (78, 1326, 1), (79, 1356, 1), (80, 1387, 5);
