#pragma once
// Which control of the board widget lies under a point of the widget, and the point in twips.
#include "core/board/BoardModel.h"

#include <QPointF>

namespace qdl {

class Board;

// A position of the board widget in twips, as the mouse handlers take it.
TwipPoint boardTwips(const QPointF &position);

// The control under `position` (a position of the widget).
ControlRef boardControlAt(const Board &board, const QPointF &position);

} // namespace qdl
