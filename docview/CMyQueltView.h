#pragma once
// The window in which one surface is drawn. It holds the live plot settings of its window,
// runs the plot command and draws the whole picture again on every repaint.
//
// Qt lets a widget paint only inside its paint event, so the plot command draws into a
// client-sized pixel buffer (the client device context) and the paint event shows it, through an
// image over the same memory.
// A paint that Qt asks for re-plots in the redraw form; the paint that only shows what a plot
// command has just drawn does not, or the corner chosen in the dialog would be lost.
//
// A left-button drag or the arrow keys turn the surface: the new angles become the view's settings
// at once, and the next paint draws them, with the label where the last plot put it. Pointer moves
// that come faster than paints only move the angles, so a paint always draws the latest ones.
//
// The client area is measured in device pixels: on a screen with a pixel ratio above 1 the surface is
// drawn at the screen's full resolution, and the label is enlarged by the ratio to keep its size.

#include <QImage>
#include <QPointF>
#include <QWidget>

#include "docview/ImageExport.h"
#include "plot/PixelBuffer.h"
#include "plot/PlotPicture.h"
#include "settings/PlotSettings.h"
#include "vector/VectorPicture.h"

class CMyQueltDoc;
class UiHooks;
struct PlotParams;

class CMyQueltView : public QWidget
{
    Q_OBJECT

public:
    // Dialogs, messages and choosers go through hooks, which outlive the view.
    CMyQueltView(CMyQueltDoc* doc, UiHooks& hooks, QWidget* parent = nullptr);

    CMyQueltDoc* GetDocument() const { return m_document; }

    // Takes the document's settings; runs once, later calls do nothing.
    void OnInitialUpdate();

    // Loads an equation file and shows its picture without the dialog. A file that cannot be
    // read or whose formula fails the syntax check is refused with a message box; the view
    // then keeps its settings and picture.
    bool OpenDocumentFile(const QString& path);
    // Writes the view's settings as an equation file; a failure is reported in a message box.
    bool SaveToPath(const QString& path);
    // Writes the window's picture: its pixels as PNG, the same bytes quelt-render writes for them, or
    // its visible lines as SVG. A failure is reported in a message box.
    bool ExportImage(const QString& path, ImageFormat format);

    const PlotSettings& Settings() const { return m_settings; }
    // The settings drawn in the redraw form (label at the bottom right) at the given size, the label
    // enlarged as the next paint enlarges it.
    QImage RenderImage(int width, int height) const;
    // A copy of the client area as the last plot drew it.
    QImage ClientImage() const { return m_clientImage.copy(); }
    // The window's picture: the client area, or before the first plot what the first paint will draw.
    QImage PictureImage() const;
    // The same picture as vector lines.
    VectorPicture PictureLines() const;

public slots:
    void OnPlot();
    void OnFileSave();
    void OnFileOpen();
    // Puts the window's picture on the clipboard as an image.
    void OnEditCopy();
    // "Exportar imagen": the chooser, then ExportImage.
    void OnFileExportImage();

protected:
    void OnSize(int cx, int cy);
    void OnPaint();
    void OnRButtonDown(const QPoint& point);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // What the window's picture is drawn from.
    struct PictureSource
    {
        PlotSettings settings;
        LabelCorner labelCorner;
        CSize size;
        double textScale;
    };

    bool IsIconic() const;
    // The client size in device pixels at the screen's pixel ratio now.
    QSize DeviceClientSize() const;
    // Takes the screen's pixel ratio now and the client size in device pixels at it.
    void TakeDeviceSize();
    // The last plot's picture, or before the first plot the one the first paint will draw.
    PictureSource ShownPicture() const;
    static PixelBuffer DrawPixels(const PictureSource& source);
    // Draws the picture into the client image at the client size, and takes the formula as drawing
    // normalised it.
    void DrawClientPicture(const PlotSettings& picture, LabelCorner labelCorner);
    void BeginDrag(const QPointF& at);
    void DragTo(const QPointF& at);
    // Clamps the angles to the dialog's range, makes them the view's and asks for a paint if they moved.
    void ChangeAngles(int rotation, int inclination);
    // The status bar shows the angles until the change ends.
    void EndAngleChange();
    void ShowStatus(const QString& text);
    // The dialog loop; false when the view went away while the dialog was open.
    bool RunDialogLoop(PlotParams& params);
    void CopyBack(const PlotParams& params);
    // Shows the message of a verdict that refuses a formula; false for any other verdict.
    bool ReportSyntaxFault(int verdict) const;
    // Reads the file into settings and checks its formula; on failure shows why.
    bool LoadEquationFile(const QString& path, PlotSettings& settings) const;
    // Loads the file into the view and plots it: in the redraw form, or through the dialog filled
    // with its settings. A refused file leaves the view as it was.
    bool PlotEquationFile(const QString& path, int redraw);

    CMyQueltDoc* m_document;
    UiHooks& m_hooks;
    int m_clientWidth = 200;
    int m_clientHeight = 200;
    PlotSettings m_settings;
    int m_redraw = 1;

    double m_clientRatio = 1.0; // device pixels per pixel of the layout at the last size
    // What the last plot drew, for the picture's other forms; the label corner is m_labelCorner.
    PlotSettings m_shownSettings;

    PixelBuffer m_clientPixels; // empty until the first plot
    // Over m_clientPixels, for painting; its pixel ratio is the text scale the last plot drew at.
    QImage m_clientImage;
    bool m_imageFresh = false; // drawn by a plot command and not yet shown
    LabelCorner m_labelCorner = LabelCorner::BottomRight; // of the last picture drawn
    bool m_anglesMoved = false; // the next paint draws the new angles

    bool m_changingAngles = false; // the status bar shows them
    bool m_dragging = false;
    // The pointer position from which the drag counts, and the angles it stands for there.
    QPointF m_dragAnchor;
    int m_anchorRotation = 0;
    int m_anchorInclination = 0;
    int m_paintDepth = 0;
    bool m_initialUpdateDone = false;
};
