// The windows that speak to the server about other players and the account. Each builder adds its component, builds its
// nodes and wires them.
#pragma once

#include "scenes/kit/kit.h"

class AccountRemovalController;
class DeviceChangeCode;
class EventManager;
class GiftWinodw;
class Header;
class NameInputWindow;
class RankingManager;
enum class EventKind;

namespace scenes {

void BuildRankingScene(engine::Node& root);

// An event's window and ranking under `parent`, and its round button (88 x 88, with its locks, finger and balloon) on
// `buttons`. The manager and the button are given to the header. `stageSelect` is sent "PlayEndlessEvent".
EventManager& BuildEvent(engine::Node& parent, EventKind kind, Header& header, engine::Target stageSelect,
                         kit::View buttons, kit::Vec2 at);

// Opened by "SetRanking" (stars), "SetBadgeRanking" or, in the room, "SetStrokeRanking".
RankingManager& BuildRankingWindow(engine::Node& parent);

// With its round button (64 x 64) on `buttons`, which is its `openButton`.
GiftWinodw& BuildPresentBox(engine::Node& parent, kit::View buttons, kit::Vec2 at);

enum class NameOf { Player, Cat, Kitten };
NameInputWindow& BuildNameWindow(engine::Node& parent, NameOf whose);

// "DeviceLoadChangeCode" issues a code; "OpenChangeWindow" asks for one.
DeviceChangeCode& BuildTransferWindows(engine::Node& parent);
// Send its `applyWindow` "Open".
AccountRemovalController& BuildRemovalWindows(engine::Node& parent);

}  // namespace scenes
