// Paths between the framework's byte strings and Qt's.
#pragma once

#include <string>

#include <QFile>
#include <QString>

inline QString PathToQt(const std::string& path) { return QFile::decodeName(path.c_str()); }
inline std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }
