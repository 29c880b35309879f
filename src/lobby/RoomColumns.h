// Where the room list's five columns lie: the header's titles, sort buttons and arrow, and each row's labels.
#pragma once

#include <array>
#include <cstddef>

/// The columns, left to right.
enum class RoomColumn : int { Name = 0, BetMin = 1, BetMax = 2, Entry = 3, Value = 4 };

/// Column widths from the visible width w, with W = w / 5: the name W + 5,
/// the two bets W - 12.5 each, the entry W + 20 and the value W, so that the
/// five together span the visible width exactly.
class RoomColumns {
public:
    static constexpr std::size_t kCount = 5;

    explicit RoomColumns(double visibleWidth)
    {
        const double unit = visibleWidth / kCount;
        widths_ = {unit + 5, unit - 12.5, unit - 12.5, unit + 20, unit};
        double left = 0;
        for (std::size_t i = 0; i < kCount; ++i) {
            lefts_[i] = left;
            left += widths_[i];
        }
    }

    double width(RoomColumn column) const { return widths_[index(column)]; }
    double left(RoomColumn column) const { return lefts_[index(column)]; }
    double right(RoomColumn column) const { return left(column) + width(column); }
    double centre(RoomColumn column) const { return left(column) + width(column) / 2; }

private:
    static std::size_t index(RoomColumn column) { return static_cast<std::size_t>(column); }

    std::array<double, kCount> widths_{};
    std::array<double, kCount> lefts_{};
};
