/*
 * Answers Qt's text lookups by a linear search of a compiled-in table, and sets the order in which
 * translators are asked.
 */
#include "platform/QtTextSupplement.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

#include "res/QtTexts.h"

QString QtTextSupplement::translate(const char* context, const char* sourceText, const char* disambiguation,
                                    int) const
{
    if (!context || !sourceText)
        return QString();
    for (const QtTexts::Entry& entry : QtTexts::kEntries) {
        if (std::strcmp(entry.context, context) != 0 || std::strcmp(entry.source, sourceText) != 0)
            continue;
        // An entry without a disambiguation matches whatever the call gives, so a more specific
        // one must stand earlier in the table.
        if (entry.disambiguation && (!disambiguation || std::strcmp(entry.disambiguation, disambiguation) != 0))
            continue;
        return QString::fromUtf8(entry.text);
    }
    // A null string sends Qt on to the next translator or the source text.
    return QString();
}

void InstallSpanishQtTexts(QTranslator& qtCatalogue, QtTextSupplement& supplement)
{
    // The translator installed last is asked first.
    QCoreApplication::installTranslator(&supplement);
    if (qtCatalogue.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtCatalogue);
    // A Spanish locale of another country is kept.
    if (QLocale().language() != QLocale::Spanish)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}
