#pragma once
// Finding the files a skin names. Skins are written by hand, often on systems that
// ignore letter case and separate folders with "\", so names are matched without regard
// to case and "\" is read as "/".
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace player::skinfiles {

// The name as a path of this system: every "\" becomes "/".
QString fromSkinText(QString name);
// The folder with one trailing "/"; empty stays empty.
QString addSlash(const QString& folder);
// The folder part of a path, with its trailing "/"; empty when there is none.
QString dirOf(const QString& path);
// The part after the last "/".
QString fileNameOf(const QString& path);

// The existing file that path names, its folders and name matched without regard to
// case (an exact match wins); nullopt when there is no such file.
std::optional<QString> findFile(const QString& path);
// The same for a folder.
std::optional<QString> findFolder(const QString& path);

// A picture file read whole; nullopt when it cannot be decoded.
std::optional<QImage> readPicture(const QString& path);

// A dialog filter of "description|pattern|..." pairs as the file dialog service takes it.
QStringList dialogFilters(const QString& pairs);

}  // namespace player::skinfiles
