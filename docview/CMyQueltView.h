#pragma once
// The window in which one surface is drawn. It holds the live plot settings of its window and runs
// the plot command. Its client pixels keep the last picture drawn: a paint shows them, and draws
// first only when the picture asked for is not the one they hold.
//
// Qt lets a widget paint only inside its paint event, so the view keeps two plot requests: the
// "next" one, which the next paint draws, and the "shown" one, which the client pixels hold (a
// client-sized buffer that the paint shows through an image over the same memory). A paint takes
// "next", or without one the redraw form (the view's settings with the label at the bottom right),
// draws it when it differs from "shown", and forgets "next". The plot command draws its request at
// once and makes it "next", so the paint that follows only shows it and the corner chosen in the
// dialog stays; while its dialog is open there is no "next", so a repaint draws the redraw form.
//
// A left-button drag or the arrow keys turn the surface: the new angles become the view's settings
// at once, and "next" draws them with the label where the shown picture has it. Pointer moves that
// come faster than paints only move the angles, so a paint always draws the latest ones.
//
// The view keeps the plot's workspace with the window: the formula is sampled only when it, the
// domain or the mesh changes, never for a turn of the surface or a repaint, which only project and draw.
//
// The client area is measured in device pixels: on a screen with a pixel ratio above 1 the surface is
// drawn at the screen's full resolution, and the label is enlarged by the ratio to keep its size.

#include <memory>
#include <optional>

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>

#include "device/PixelBuffer.h"
#include "docview/ImageExport.h"
#include "plot/PlotRequest.h"
#include "settings/PlotSettings.h"
#include "solid/SolidSize.h"
#include "vector/VectorPicture.h"

class CMyQueltDoc;
class CSurfacePlot;
class ParameterSliders;
class UiHooks;

class CMyQueltView : public QWidget
{
    Q_OBJECT

public:
    // Dialogs, messages and choosers go through hooks, which outlive the view.
    CMyQueltView(CMyQueltDoc* doc, UiHooks& hooks, QWidget* parent = nullptr);
    ~CMyQueltView() override;

    CMyQueltDoc* GetDocument() const { return m_document; }

    // Takes the document's settings; once the view has a picture, or one waiting, it does nothing.
    void OnInitialUpdate();

    // Loads an equation file and shows its picture without the dialog. A file that cannot be
    // read or whose formula fails the syntax check is refused with a message box; the view
    // then keeps its settings and picture. Angles are taken as the file holds them.
    bool OpenDocumentFile(const QString& path);
    // Writes the view's settings as an equation file; a failure is reported in a message box.
    bool SaveToPath(const QString& path);
    // Writes the window's picture: its pixels as PNG, the same bytes quelt-render writes for them, or
    // its visible lines as SVG. A failure is reported in a message box.
    bool ExportImage(const QString& path, ImageFormat format);
    // Writes the window's surface as a closed solid for printing, an STL file; a failure is reported in
    // a message box.
    bool ExportSolid(const QString& path, const SolidSize& size);

    const PlotSettings& Settings() const { return m_settings; }
    // The sliders under the picture, shown while the window's formula has parameters.
    ParameterSliders* Sliders() const { return m_sliders; }
    // The settings drawn in the redraw form (label at the bottom right) at the given size, the label
    // enlarged as the next paint enlarges it.
    QImage RenderImage(int width, int height) const;
    // A copy of the client area as the last plot drew it.
    QImage ClientImage() const { return m_clientImage.copy(); }
    // The window's picture: the client area, or before the first plot what the first paint will draw.
    QImage PictureImage() const;
    // The same picture as vector lines.
    VectorPicture PictureLines() const;

    // The point of the surface under the pointer, as the status bar shows it; empty off the surface.
    const QString& ReadoutText() const { return m_readout; }

signals:
    void ReadoutChanged(const QString& text);

public slots:
    void OnPlot();
    void OnFileSave();
    void OnFileOpen();
    // Puts the window's picture on the clipboard as an image.
    void OnEditCopy();
    // "Exportar imagen": the chooser, then ExportImage.
    void OnFileExportImage();
    // "Exportar para impresión 3D": the size, the chooser, then ExportSolid.
    void OnFileExportSolid();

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
    void leaveEvent(QEvent* event) override;

private:
    // Who is turning the surface; the status bar shows the angles while anyone is, and after a
    // turn by the keys, which lasts a moment only, until another prompt takes the bar.
    enum class Turning
    {
        No,
        ByKeys,
        ByPointer,
    };

    bool IsIconic() const;
    // The client size in device pixels at the screen's pixel ratio now.
    QSize DeviceClientSize() const;
    // Takes the screen's pixel ratio now and the client size in device pixels at it.
    void TakeDeviceSize();
    // The sliders show the settings' parameters, and take their room from the picture while there are any.
    void SyncSliders();
    void PlaceSliders();
    // A slider's value becomes the window's, drawn by the next paint as a turn's angles are.
    void ChangeParameter(int index, double value);
    // The question offering letters as parameters.
    static QString ParameterOfferText(const std::string& letters);
    PlotFrame ClientFrame(LabelCorner labelCorner) const;
    // The request for settings; settings whose formula fails the check, which a window never holds,
    // draw no surface.
    static PlotRequest RequestFor(const PlotSettings& settings, const PlotFrame& frame);
    // The request for the view's settings in the client area; the view's formula becomes the
    // normalised one, as it is from the first plot on.
    PlotRequest WindowRequest(LabelCorner labelCorner);
    // What the picture's other forms show: the shown request, or before the first picture the one
    // the first paint will draw.
    PlotRequest ShownPicture() const;
    static PixelBuffer DrawPixels(const PlotRequest& request);
    // Draws request into the client pixels; it is then the shown one.
    void DrawClient(const PlotRequest& request);
    // A plot command's picture: drawn now, and shown by the next paint without drawing it again.
    void PlotNow(const PlotRequest& request);
    // The plot command with its dialog. After "&Cancelar" it draws the view's own settings.
    void RunPlotCommand();
    void BeginDrag(const QPointF& at);
    void DragTo(const QPointF& at);
    // Wraps the rotation, clamps the inclination, makes them the view's and asks for a paint if they moved.
    void ChangeAngles(long long rotation, long long inclination);
    // The status bar shows the angles until a drag ends; a key turn leaves them shown.
    void EndAngleChange();
    void ShowStatus(const QString& text);
    // Reads the shown picture at the pointer, after a move or a new picture; the pointer standing
    // still asks nothing.
    void UpdateReadout();
    void SetReadout(const QString& text);
    // Reads the file into settings and checks its formula; on failure shows why.
    bool LoadEquationFile(const QString& path, PlotSettings& settings) const;
    // Loads the file into the view and plots it: without the dialog, or through the dialog filled
    // with its settings. A refused file leaves the view as it was.
    bool PlotEquationFile(const QString& path, bool withDialog);

    CMyQueltDoc* m_document;
    UiHooks& m_hooks;
    int m_clientWidth = 200;
    int m_clientHeight = 200;
    double m_clientRatio = 1.0; // device pixels per pixel of the layout at the last size
    PlotSettings m_settings;    // the window's own

    std::optional<PlotRequest> m_next;  // none: the next paint draws the redraw form
    std::optional<PlotRequest> m_shown; // none until the first picture
    PixelBuffer m_clientPixels;         // empty until the first picture
    // Over m_clientPixels, for painting; its pixel ratio is the text scale of the shown request.
    QImage m_clientImage;
    // What the client pixels are drawn with, its samples kept from one drawing to the next.
    std::unique_ptr<CSurfacePlot> m_workspace;

    ParameterSliders* m_sliders;
    PlotParameters m_slidersShow; // what the sliders show

    // The longer side of the ground of the last solid exported, which the next export offers.
    double m_solidSize = SolidSize{}.longestSide;

    // Where the pointer is over the client, in device pixels, or none.
    std::optional<QPoint> m_pointer;
    QString m_readout;

    Turning m_turning = Turning::No;
    // The pointer position from which a drag counts, and the angles it stands for there.
    QPointF m_dragAnchor;
    int m_anchorRotation = 0;
    int m_anchorInclination = 0;
};
