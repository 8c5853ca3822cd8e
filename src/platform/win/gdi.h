// Device contexts, bitmaps, conversion between device-independent rows and bitmaps, and
// drawing. The screen is 32 bits per pixel, so every conversion through a bitmap is exact.
#pragma once

#include "types.h"

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int cx, int cy);
// Selecting a bitmap into a memory context returns the bitmap it replaces.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Fails for a bitmap that is still selected into a context.
BOOL DeleteObject(HGDIOBJ object);
// For a bitmap and a BITMAP record: fills in its size and returns the bytes written.
int GetObject(HGDIOBJ object, int size, LPVOID out);

// Converts `lines` 24-bit rows, from row `start` counted from the bottom, into the bitmap; returns
// the number of rows converted, 0 for any other layout. A whole image that a locked block holds
// is borrowed rather than converted, until it is read or the block goes.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
// Writes rows of the bitmap in the 24-bit layout that `info` asks for, bottom row first; returns
// the number of rows written.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, DWORD rop);
// The part of the context that drawing reaches: the rectangle being painted of a window, a
// page, or the selected bitmap; SIMPLEREGION, or NULLREGION when it reaches nothing.
int GetClipBox(HDC dc, RECT* rect);
// A fill whose width or height is not positive paints nothing.
BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop);
// A dashed outline just inside `rect`, on a window being painted; a bitmap's context draws none.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
