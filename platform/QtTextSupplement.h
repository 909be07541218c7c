#pragma once
// Qt's own dialogs in Spanish where Qt's Spanish catalogue has no text: installed before Qt's
// catalogue, it is asked only when that catalogue has nothing to say.

#include <QTranslator>

class QtTextSupplement : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs Qt's Spanish catalogue (when the system has it) over the supplement, and makes
// Spanish the language of the texts Qt takes from the system rather than from a catalogue (the
// file types that the file chooser names), whatever the desktop's language.
void InstallSpanishQtTexts(QTranslator& qtCatalogue, QtTextSupplement& supplement);
