// The local files that dragged or copied data names (text/uri-list), as the file system spells
// their paths; other addresses (the web, remote shares) are left out.
#pragma once

#include <string>
#include <vector>

class QMimeData;

std::vector<std::string> LocalFiles(const QMimeData& data);
