// The X server's clock as the toolkit knows it.
#pragma once

// Brings the toolkit's idea of the X server's time up to the server's own clock, and returns
// once the toolkit has handled every event that the server sent before. Taking the clipboard
// is stamped with that time, and the server ignores a stamp older than the moment another
// program took it; without input events the toolkit's time stands still. Does nothing off X.
void CatchUpWithServerTime();
