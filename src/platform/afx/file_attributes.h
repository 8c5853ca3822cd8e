// A file's extended attributes, its access control list among them, carried onto the file that
// replaces it, as `cp --preserve=all` carries them.
#pragma once

// Gives `to` exactly the extended attributes of `from`: those it lacks are set, those `from`
// has not are removed. Called once `to` has its mode, which would otherwise rewrite the access
// list's mask. False when one cannot be read or carried: `to` is then no faithful copy.
bool CarryAttributes(int from, int to);
