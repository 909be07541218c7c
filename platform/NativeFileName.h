#pragma once
// File names on the command line are bytes, and Qt holds names as text: a name whose bytes are not
// text in the system's encoding would silently become another name (with U+FFFD in it). Such a
// name is refused with a message instead.

#include <QByteArray>
#include <QString>

// True when the name comes back as the same bytes after a trip through Qt's text.
bool IsTextFileName(const QByteArray& native);

// The name for a message: its text, with each byte that is not text shown as \xHH.
QString ShownFileName(const QByteArray& native);
