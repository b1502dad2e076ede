#pragma once
// The windows of the financial results: the results window from its menu entry, and the
// results-reset check that follows the opening of a plan at an updating station.
#include "core/shell/ResultsReset.h"

class QWidget;

namespace qdl {

struct Global_State;
class WindowOpeners;

void registerFinanceWindows(WindowOpeners &openers);

// After a plan was opened: the reminder shows the results window with its label "It's today";
// the automatic reset runs without showing any window (notes block, the reset due, Exit).
void resultsAtPlanOpening(Global_State &g, QWidget *parent, ResultsResetAction action);

} // namespace qdl
