// Printing a view onto a device that a painter is open on: a printer or a preview page.
#pragma once

#include "view.h"

class QPainter;

// OnBeginPrinting, each page of `info` through OnDraw with a printing context that reaches the
// whole page at one device pixel per dot from its top-left corner, then OnEndPrinting. Pictures
// go onto the device lossless, their own pixels kept.
void PrintOn(CView& view, QPainter& painter, CPrintInfo& info);
