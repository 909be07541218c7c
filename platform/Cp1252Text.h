#pragma once
// Windows-1252 text at the Qt boundary.

#include <QByteArray>
#include <QString>

QString FromCp1252(const char* text, int length);
QString FromCp1252(const QByteArray& text);
// A character with no 8-bit form becomes '?', which the syntax check refuses.
QByteArray ToCp1252(const QString& text);
