/*
 * Works on the text of a path alone, looking for an extension only after the last slash, so a dot
 * in a folder's name never counts.
 */
#include "platform/DefaultExtension.h"

QString FileExtension(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" gives ".gz". "punto." gives ".", which is not empty, so WithDefaultExtension
    // returns that path unchanged.
    return dot > 0 ? name.mid(dot) : QString();
}

QString WithDefaultExtension(const QString& path, const QString& extension)
{
    if (path.isEmpty() || extension.isEmpty() || path.endsWith(QLatin1Char('/')) || !FileExtension(path).isEmpty())
        return path;
    return path + extension;
}

QString WithTypeExtension(const QString& chosen, const QString& extension)
{
    const QString name = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name.endsWith(extension, Qt::CaseInsensitive))
        return chosen;
    QString path = chosen;
    if (path.endsWith(QLatin1Char('.')))
        path.chop(1);
    return path + extension;
}
