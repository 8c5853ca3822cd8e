#include "local_files.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

std::vector<std::string> LocalFiles(const QMimeData& data) {
    std::vector<std::string> files;
    if (!data.hasUrls()) return files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    return files;
}
