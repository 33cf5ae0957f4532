-- The empty user database. Column order matters: the game's inserts are positional.
-- A save that lacks any of these columns is taken for damaged, so a new one needs a migration.

CREATE TABLE Tbl_Data_Int (Id INTEGER, Data INTEGER);

-- TEXT, so that SQLite never turns a stored "0100" or a tick count into a number.
CREATE TABLE Tbl_Data_Str (Id INTEGER, Data TEXT);

-- No key: the stars are read back by Stage_Id, and of two rows for one stage the better counts.
CREATE TABLE Tbl_Stage (Game_Mode INTEGER, Stage_Id INTEGER, Stage_Data INTEGER);

-- No unique key: a repeating sale moves all its rows to one cycle number.
CREATE TABLE Tbl_User_Item (
  category_id INTEGER, item_id INTEGER, use_flag INTEGER, name TEXT,
  state01 INTEGER, state02 INTEGER, state03 INTEGER, state04 INTEGER, state05 INTEGER
);

CREATE TABLE Tbl_Score (Score INTEGER, Name TEXT, CountryCode TEXT, InsertTime TEXT);
