// A choice of how to reach a table, made on the lobby's table buttons or a promotion.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

/// How the player wants to reach a table.
enum class TableSelect : int {
    /// The room list.
    RoomList = 0,
    /// Quick play: the server picks the table.
    QuickPlay = 1,
    /// The slot game.
    SlotGame = 2,
};

/// Posted with "NotifyTableSelect"; the lobby's main layer dispatches it.
/// Any integer may arrive as the choice; values that name no choice do nothing.
class LobbyTableSelectParam : public engine::RefCounted {
public:
    /// A new autoreleased choice: the room list, at (0, 0).
    static LobbyTableSelectParam* create();

    virtual TableSelect getTableSelect() const { return tableSelect_; }
    virtual void setTableSelect(TableSelect select) { tableSelect_ = select; }
    /// Where the button that made the choice sits.
    virtual engine::Point getTablePosition() const { return tablePosition_; }
    virtual void setTablePosition(engine::Point position) { tablePosition_ = position; }

private:
    TableSelect tableSelect_ = TableSelect::RoomList;
    engine::Point tablePosition_{0, 0};
};
