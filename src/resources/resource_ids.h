// Every identifier of the program's resources and commands.
#pragma once

#include "platform/afx/framework_ids.h"

// Resource sets: the main frame's and the document type's.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_ORVANTYPE = 129;
constexpr UINT IDD_ABOUTBOX = 100;

// Dialog controls that no code addresses.
constexpr UINT IDC_STATIC = 0xFFFF;

// Effect commands.
constexpr UINT ID_MOSAIC = 32771;
constexpr UINT ID_BRIGHTER = 32772;
constexpr UINT ID_DARKER = 32773;
constexpr UINT ID_MIRROR = 32774;
constexpr UINT ID_FLIP = 32775;
constexpr UINT ID_ROTATE180 = 32776;
constexpr UINT ID_GRAYSCALE = 32777;
constexpr UINT ID_THRESHOLD = 32778;
constexpr UINT ID_DITHER = 32779;
constexpr UINT ID_NEGATIVE = 32780;
constexpr UINT ID_BLUR = 32781;
constexpr UINT ID_SHARPEN = 32782;
constexpr UINT ID_EMBOSS = 32784;
constexpr UINT ID_FOURWAY = 32785;

// The clipboard's picture in a new document window.
constexpr UINT ID_EDIT_PASTE_NEW = 32940;

// Commands that change the picture's shape.
constexpr UINT ID_ROTATE90 = 32941;
constexpr UINT ID_ROTATE270 = 32942;
constexpr UINT ID_CROP = 32943;
constexpr UINT ID_RESIZE = 32944;

// Keyboard scroll commands.
constexpr UINT ID_SCROLL_UP = 32786;
constexpr UINT ID_SCROLL_DOWN_FAST = 32787;
constexpr UINT ID_SCROLL_DOWN = 32788;
constexpr UINT ID_SCROLL_UP_FAST = 32789;
constexpr UINT ID_SCROLL_LEFT_FAST = 32790;
constexpr UINT ID_SCROLL_LEFT = 32791;
constexpr UINT ID_SCROLL_RIGHT_FAST = 32792;
constexpr UINT ID_SCROLL_RIGHT = 32793;

// Zoom commands of the view, and the status-bar pane that shows the zoom.
constexpr UINT ID_VIEW_ZOOM_IN = 32900;
constexpr UINT ID_VIEW_ZOOM_OUT = 32901;
constexpr UINT ID_VIEW_ZOOM_ACTUAL = 32902;
constexpr UINT ID_VIEW_ZOOM_FIT = 32903;
constexpr UINT ID_INDICATOR_ZOOM = 32904;

// The view's selection: its edges moved a pixel by the keys, dropping it, and the status-bar
// pane that shows its size and place.
constexpr UINT ID_SELECT_GROW_RIGHT = 32910;
constexpr UINT ID_SELECT_SHRINK_RIGHT = 32911;
constexpr UINT ID_SELECT_GROW_DOWN = 32912;
constexpr UINT ID_SELECT_SHRINK_DOWN = 32913;
constexpr UINT ID_SELECT_NONE = 32914;
constexpr UINT ID_INDICATOR_SELECTION = 32915;

// Messages.
constexpr UINT IDS_OUT_OF_MEMORY = 61446;
constexpr UINT IDS_LOAD_FAILED = 61447;
constexpr UINT IDS_PASTED_TITLE = 61448;
constexpr UINT IDS_OUTSIDE_PICTURE = 61480;
// The selection pane's text: width, height, left, top.
constexpr UINT IDS_SELECTION_PANE = 61481;
// The prompts of undo and redo that name their step, and the note of a step not kept.
constexpr UINT IDS_UNDO_STEP = 61470;
constexpr UINT IDS_REDO_STEP = 61471;
constexpr UINT IDS_STEP_UNKEPT = 61472;
