#pragma once
// The document template: creates a document, its child frame and the frame's view together,
// titles untitled documents "<name>1", "<name>2", ... and numbers the windows of a document
// that has more than one (":1", ":2", ...). It owns the documents; the MDI area owns the frames,
// and a document goes with the last view on it.
//
// TDoc:   OnNewDocument(), GetTitle(), SetTitle(), GetPathName(), SetPathName()
// TFrame: a QMdiSubWindow, default-constructible
// TView:  a QWidget built as TView(TDoc*, UiHooks&, QWidget*), with OnInitialUpdate() and
//         OpenDocumentFile(path), which shows why it refused a file

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/MdiPlacement.h"

class UiHooks;

template <class TDoc, class TFrame, class TView>
class CMultiDocTemplate : public QObject
{
public:
    // The document string's second field ("\nMyQuelt\n...") names the documents. Every view gets
    // hooks, which outlive the template.
    CMultiDocTemplate(const QString& documentString, UiHooks& hooks)
        : m_documentName(documentString.section(QLatin1Char('\n'), 1, 1)), m_hooks(hooks)
    {
    }

    void SetMdiArea(QMdiArea* area) { m_area = area; }

    // A new untitled document in a new window (empty path), or the document at path. A document
    // that is open already is not opened again: its first window comes forward.
    // Returns the window, or nullptr when the document could not be made or opened.
    TFrame* OpenDocumentFile(const QString& path = QString())
    {
        if (TFrame* open = FindOpenFrame(path)) {
            if (open->isMinimized())
                open->showNormal();
            ActivateFrame(open);
            return open;
        }
        auto document = std::make_unique<TDoc>();
        if (path.isEmpty()) {
            document->SetTitle(m_documentName + QString::number(m_untitledCount + 1));
            if (!document->OnNewDocument())
                return nullptr;
            ++m_untitledCount;
        } else {
            document->SetPathName(path);
            document->SetTitle(QFileInfo(path).fileName());
        }
        m_documents.push_back(Entry{std::move(document), {}});
        TDoc* created = m_documents.back().document.get();
        TFrame* frame = CreateFrame(created);
        if (!path.isEmpty() && !FindView(frame)->OpenDocumentFile(path)) {
            delete frame; // its view goes with it, and then the document
            return nullptr;
        }
        ActivateFrame(frame);
        return frame;
    }

    // Another window on an open document; its view starts from the document's settings.
    TFrame* CreateNewFrame(TDoc* document)
    {
        if (!Find(document))
            return nullptr;
        TFrame* frame = CreateFrame(document);
        ActivateFrame(frame);
        return frame;
    }

    // Closes every window of the document, and so the document.
    void CloseDocument(TDoc* document)
    {
        if (const Entry* entry = Find(document))
            for (TFrame* frame : std::vector<TFrame*>(entry->frames))
                frame->close();
    }

    // The document now lives at path: its title becomes the file's name.
    void SetPathName(TDoc* document, const QString& path)
    {
        document->SetPathName(path);
        document->SetTitle(QFileInfo(path).fileName());
        if (Entry* entry = Find(document))
            UpdateFrameCounts(*entry);
        Notify();
    }

    TDoc* DocumentOf(const QMdiSubWindow* frame) const
    {
        for (const Entry& entry : m_documents)
            if (std::find(entry.frames.begin(), entry.frames.end(), frame) != entry.frames.end())
                return entry.document.get();
        return nullptr;
    }

    // Runs whenever a window's caption changes or a window goes.
    std::function<void()> onFramesChanged;

private:
    struct Entry
    {
        std::unique_ptr<TDoc> document;
        std::vector<TFrame*> frames; // in the order they were opened
    };

    static TView* FindView(TFrame* frame) { return static_cast<TView*>(frame->widget()); }

    // Two names of one file: the same file once links and "." and ".." are followed.
    static bool SameFile(const QString& a, const QString& b)
    {
        const QFileInfo first(a);
        const QFileInfo second(b);
        const QString canonical = first.canonicalFilePath();
        return canonical.isEmpty() ? first.absoluteFilePath() == second.absoluteFilePath()
                                   : canonical == second.canonicalFilePath();
    }

    TFrame* FindOpenFrame(const QString& path) const
    {
        if (path.isEmpty())
            return nullptr;
        for (const Entry& entry : m_documents)
            if (!entry.frames.empty() && !entry.document->GetPathName().isEmpty()
                && SameFile(entry.document->GetPathName(), path))
                return entry.frames.front();
        return nullptr;
    }

    Entry* Find(const TDoc* document)
    {
        for (Entry& entry : m_documents)
            if (entry.document.get() == document)
                return &entry;
        return nullptr;
    }
    const Entry* Find(const TDoc* document) const { return const_cast<CMultiDocTemplate*>(this)->Find(document); }

    TFrame* CreateFrame(TDoc* document)
    {
        auto* frame = new TFrame;
        auto* view = new TView(document, m_hooks, frame);
        frame->setWidget(view);
        if (m_area) {
            const int index = static_cast<int>(m_area->subWindowList().size());
            m_area->addSubWindow(frame);
            frame->setGeometry(DefaultChildGeometry(*m_area, index));
        }
        Entry& entry = *Find(document);
        entry.frames.push_back(frame);
        // The view, not the frame, holds the document: the document goes once the view has.
        QObject::connect(view, &QObject::destroyed, this, [this, frame]() { ViewDestroyed(frame); });
        UpdateFrameCounts(entry);
        view->OnInitialUpdate();
        return frame;
    }

    void ActivateFrame(TFrame* frame)
    {
        frame->show();
        if (m_area)
            m_area->setActiveSubWindow(frame);
        Notify();
    }

    void ViewDestroyed(TFrame* frame)
    {
        for (auto it = m_documents.begin(); it != m_documents.end(); ++it) {
            auto& frames = it->frames;
            const auto found = std::find(frames.begin(), frames.end(), frame);
            if (found == frames.end())
                continue;
            frames.erase(found);
            if (frames.empty())
                m_documents.erase(it);
            else
                UpdateFrameCounts(*it);
            break;
        }
        Notify();
    }

    // One window shows the title alone; several show it with their number.
    static void UpdateFrameCounts(Entry& entry)
    {
        const QString title = entry.document->GetTitle();
        const int count = static_cast<int>(entry.frames.size());
        for (int i = 0; i < count; ++i)
            entry.frames[i]->setWindowTitle(count == 1 ? title
                                                       : title + QLatin1Char(':') + QString::number(i + 1));
    }

    void Notify()
    {
        if (onFramesChanged)
            onFramesChanged();
    }

    QString m_documentName;
    UiHooks& m_hooks;
    int m_untitledCount = 0;
    QMdiArea* m_area = nullptr;
    std::vector<Entry> m_documents;
};
