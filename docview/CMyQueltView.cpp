#include "docview/CMyQueltView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStatusTipEvent>
#include <QtMath>

#include "docview/CMyQueltDoc.h"
#include "docview/CPlotParamsDialog.h"
#include "docview/EquationFileIO.h"
#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "image/PngEncoder.h"
#include "platform/DefaultExtension.h"
#include "platform/PixelImage.h"
#include "platform/UiHooks.h"
#include "plot/PlotPicture.h"
#include "plot/RasterDC.h"
#include "res/DialogTexts.h"
#include "res/Messages.h"
#include "res/ShellTexts.h"
#include "res/ViewTexts.h"
#include "vector/RecordPlotPicture.h"
#include "vector/SvgDocument.h"

namespace {

// Pixels of pointer movement per degree.
constexpr double kDragPixelsPerDegree = 2.0;
constexpr int kKeyStep = 1;
constexpr int kShiftKeyStep = 5;

// The change of (rotation, inclination) an arrow key asks for, or (0, 0) for any other key.
QPoint ArrowKeyStep(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return {};
    const int step = modifiers == Qt::ShiftModifier ? kShiftKeyStep : kKeyStep;
    switch (event.key()) {
    case Qt::Key_Left: return {-step, 0};
    case Qt::Key_Right: return {step, 0};
    case Qt::Key_Up: return {0, step};
    case Qt::Key_Down: return {0, -step};
    default: return {};
    }
}

bool IsArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

int ClampAngle(long long degrees)
{
    return static_cast<int>(
        std::clamp<long long>(degrees, CPlotParamsDialog::kMinAngle, CPlotParamsDialog::kMaxAngle));
}

// Whole degrees for a pointer movement, rounded half away from zero so that both directions
// move alike.
long long DragDegrees(double pixels)
{
    const double degrees = std::round(pixels / kDragPixelsPerDegree);
    return std::isfinite(degrees) ? static_cast<long long>(std::clamp(degrees, -1e6, 1e6)) : 0;
}

} // namespace

CMyQueltView::CMyQueltView(CMyQueltDoc* doc, UiHooks& hooks, QWidget* parent)
    : QWidget(parent)
    , m_document(doc)
    , m_hooks(hooks)
{
    m_settings.formula[0] = '\0';
    // Every pixel comes from the client image; nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The arrow keys turn the surface.
    setFocusPolicy(Qt::StrongFocus);
}

void CMyQueltView::OnInitialUpdate()
{
    if (m_initialUpdateDone || !m_document)
        return;
    m_initialUpdateDone = true;
    SetFormula(m_settings, m_document->m_formula);
    m_settings.inclination = m_document->m_inclination;
    m_settings.rotation = m_document->m_rotation;
    m_settings.hidden = m_document->m_hidden;
    m_settings.levelColour = m_document->m_levelColour;
    m_redraw = m_document->m_redraw;
    m_imageFresh = false;
    update();
}

void CMyQueltView::OnSize(int cx, int cy)
{
    m_clientWidth = cx;
    m_clientHeight = cy;
    m_imageFresh = false;
    // The redraw form draws the new angles anyway, with the label in its own corner.
    m_anglesMoved = false;
}

void CMyQueltView::OnPaint()
{
    QPainter paintDc(this);
    if (IsIconic())
        return;
    // Moved to a screen of another pixel ratio: the same window, more or fewer device pixels.
    if (devicePixelRatioF() != m_clientRatio)
        TakeDeviceSize();
    if (m_anglesMoved) {
        DrawClientPicture(m_settings, m_labelCorner);
    } else if (!m_imageFresh) {
        ++m_paintDepth;
        m_redraw = 1;
        OnPlot();
        --m_paintDepth;
    }
    m_imageFresh = false;
    paintDc.drawImage(0, 0, m_clientImage);
}

void CMyQueltView::OnRButtonDown(const QPoint&)
{
    OnPlot();
}

void CMyQueltView::OnPlot()
{
    PlotParams params;
    params.m_formula = QByteArray(m_settings.formula);
    params.m_inclination = m_settings.inclination;
    params.m_rotation = m_settings.rotation;
    params.m_background = m_settings.background;
    params.m_lineColour = m_settings.lineColour;
    params.m_hidden = m_settings.hidden;
    params.m_levelColour = m_settings.levelColour;

    if (m_redraw) {
        m_redraw = 0; // the stored settings as they are, without the dialog
    } else {
        // From here on a paint is one that Qt asks for, even if the last plot's picture was never shown.
        m_imageFresh = false;
        if (!RunDialogLoop(params))
            return;
    }

    // The angles come from the dialog, everything else from the view: after "&Cancelar" the
    // dialog holds its last exchange, not necessarily the view's values.
    PlotSettings picture = m_settings;
    picture.rotation = params.m_rotation;
    picture.inclination = params.m_inclination;
    DrawClientPicture(picture, params.ChosenLabelCorner());
    if (m_paintDepth == 0) {
        m_imageFresh = true;
        update();
    }
}

void CMyQueltView::DrawClientPicture(const PlotSettings& picture, LabelCorner labelCorner)
{
    const bool resized =
        m_clientPixels.Width() != qMax(1, m_clientWidth) || m_clientPixels.Height() != qMax(1, m_clientHeight);
    if (resized || m_clientImage.devicePixelRatio() != m_clientRatio) {
        m_clientImage = QImage(); // it reads the old memory
        if (resized)
            m_clientPixels = PixelBuffer(qMax(1, m_clientWidth), qMax(1, m_clientHeight));
        m_clientImage = ImageOver(m_clientPixels);
        // Set while the image is the only one over the memory: on a shared image it would copy.
        m_clientImage.setDevicePixelRatio(m_clientRatio);
    }
    RasterDC clientDc(m_clientPixels);
    clientDc.SetTextScale(m_clientRatio);
    const FormulaText normalised =
        DrawPlotPicture(clientDc, CSize{m_clientWidth, m_clientHeight}, picture, labelCorner);
    SetFormula(m_settings, normalised.data());
    m_labelCorner = labelCorner;
    m_shownSettings = picture;
    SetFormula(m_shownSettings, normalised.data());
    m_anglesMoved = false; // this picture stands for any angles still waiting for a paint
}

bool CMyQueltView::RunDialogLoop(PlotParams& params)
{
    const QPointer<CMyQueltView> alive(this);
    CEvaluator evaluator;
    CPlotParamsDialog dialog(params, m_hooks, m_hooks.Owner());
    int result = -1;
    for (;;) {
        const int ended = dialog.DoModal();
        if (!alive)
            return false;
        if (ended != CPlotParamsDialog::IDOK)
            break;
        const FormulaText candidate = ToFormula(dialog.m_formula.constData());
        // An empty entry is not checked and keeps the last verdict: the last rejection's
        // message comes again, or the dialog reopens without one. The view keeps its formula
        // until one passes, so "&Cancelar" leaves the window as it was.
        const int verdict = CheckFormula(evaluator, candidate.data());
        if (verdict != kFormulaNotChecked)
            result = verdict;
        if (ReportSyntaxFault(result)) {
            if (!alive)
                return false;
        } else if (result == 0) {
            SetFormula(m_settings, candidate.data());
            CopyBack(dialog);
            break;
        }
    }
    params = dialog;
    return true;
}

void CMyQueltView::CopyBack(const PlotParams& params)
{
    m_settings.inclination = params.m_inclination;
    m_settings.rotation = params.m_rotation;
    m_settings.background = params.m_background;
    m_settings.lineColour = params.m_lineColour;
    m_settings.hidden = params.m_hidden ? 1 : 0;
    m_settings.levelColour = params.m_levelColour ? 1 : 0;
}

CMyQueltView::PictureSource CMyQueltView::ShownPicture() const
{
    if (!m_clientPixels.Empty()) {
        // A window of no width or height shows nothing, though its buffer keeps a pixel.
        const bool showsNothing = m_clientWidth <= 0 || m_clientHeight <= 0;
        const CSize size = showsNothing ? CSize{} : CSize{m_clientPixels.Width(), m_clientPixels.Height()};
        return {m_shownSettings, m_labelCorner, size, m_clientImage.devicePixelRatio()};
    }
    // The first paint takes the device size when the pixel ratio is not the one of the last size.
    const double ratio = devicePixelRatioF();
    const QSize device = ratio == m_clientRatio ? QSize(m_clientWidth, m_clientHeight) : DeviceClientSize();
    return {m_settings, LabelCorner::BottomRight, CSize{device.width(), device.height()}, ratio};
}

PixelBuffer CMyQueltView::DrawPixels(const PictureSource& source)
{
    PixelBuffer picture(source.size.cx, source.size.cy);
    RasterDC dc(picture);
    dc.SetTextScale(source.textScale);
    DrawPlotPicture(dc, source.size, source.settings, source.labelCorner);
    return picture;
}

QImage CMyQueltView::RenderImage(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return QImage();
    return ImageTakingOver(
        DrawPixels({m_settings, LabelCorner::BottomRight, CSize{width, height}, devicePixelRatioF()}));
}

QImage CMyQueltView::PictureImage() const
{
    if (!m_clientPixels.Empty())
        return ClientImage();
    const PictureSource source = ShownPicture();
    QImage image = ImageTakingOver(DrawPixels(source));
    image.setDevicePixelRatio(source.textScale);
    return image;
}

VectorPicture CMyQueltView::PictureLines() const
{
    const PictureSource source = ShownPicture();
    return RecordPlotPicture(source.size, source.settings, source.labelCorner, source.textScale);
}

bool CMyQueltView::ReportSyntaxFault(int verdict) const
{
    if (verdict <= 0)
        return false;
    m_hooks.MessageBox(QString::fromUtf8(Messages::SyntaxErrorMessage(verdict)));
    return true;
}

bool CMyQueltView::LoadEquationFile(const QString& path, PlotSettings& settings) const
{
    QString error;
    if (!ReadEquationFile(path, settings, error)) {
        m_hooks.MessageBox(error);
        return false;
    }
    // Only a formula that passes the check may reach the compiler, whatever the file holds.
    const int verdict = CheckFormula(CEvaluator(), settings.formula);
    if (verdict > 0) {
        m_hooks.MessageBox(QString::fromUtf8(Messages::kFileBadFormula)
                               .arg(path, QString::fromUtf8(Messages::SyntaxErrorMessage(verdict))));
        return false;
    }
    return true;
}

bool CMyQueltView::PlotEquationFile(const QString& path, int redraw)
{
    PlotSettings loaded = m_settings;
    if (!LoadEquationFile(path, loaded))
        return false;
    m_settings = loaded;
    m_redraw = redraw;
    OnPlot();
    return true;
}

bool CMyQueltView::OpenDocumentFile(const QString& path)
{
    OnInitialUpdate();
    return PlotEquationFile(path, 1);
}

bool CMyQueltView::SaveToPath(const QString& path)
{
    QString error;
    if (!WriteEquationFile(path, m_settings, error)) {
        m_hooks.MessageBox(error);
        return false;
    }
    return true;
}

void CMyQueltView::OnFileSave()
{
    FileChooserRequest request;
    request.save = true;
    request.title = QString::fromUtf8(ShellTexts::kSaveAsTitle);
    request.filter = QString::fromUtf8(DialogTexts::kSaveFilter);
    request.defaultExtension = QString::fromUtf8(DialogTexts::kEquationExtension);
    const QString path = WithDefaultExtension(m_hooks.ChooseFile(request), request.defaultExtension);
    if (!path.isEmpty())
        SaveToPath(path);
}

void CMyQueltView::OnFileOpen()
{
    FileChooserRequest request;
    request.title = QString::fromUtf8(ShellTexts::kOpenTitle);
    request.filter = QString::fromUtf8(DialogTexts::kOpenFilter);
    const QString path = m_hooks.ChooseFile(request);
    if (!path.isEmpty())
        PlotEquationFile(path, 0);
}

bool CMyQueltView::ExportImage(const QString& path, ImageFormat format)
{
    std::string bytes;
    bool encoded = true;
    if (format == ImageFormat::Svg)
        bytes = SvgDocument(PictureLines());
    else if (!m_clientPixels.Empty())
        encoded = EncodePng(m_clientPixels, bytes);
    else
        encoded = EncodePng(DrawPixels(ShownPicture()), bytes);
    QString error;
    if (!encoded)
        error = QString::fromUtf8(Messages::kFileCannotWrite).arg(path, QString::fromUtf8(Messages::kWriteOutOfMemory));
    else if (WriteBytes(path, bytes, error))
        return true;
    m_hooks.MessageBox(error);
    return false;
}

void CMyQueltView::OnFileExportImage()
{
    int chosenFilter = 0;
    const QString chosen = m_hooks.ChooseFile(ExportChooserRequest(&chosenFilter));
    if (chosen.isEmpty())
        return;
    const ExportTarget target = ExportTargetOf(chosen, chosenFilter);
    ExportImage(target.path, target.format);
}

void CMyQueltView::OnEditCopy()
{
    QGuiApplication::clipboard()->setImage(PictureImage());
}

bool CMyQueltView::IsIconic() const
{
    for (const QWidget* widget = this; widget; widget = widget->parentWidget()) {
        if (widget->isMinimized())
            return true;
    }
    return false;
}

QSize CMyQueltView::DeviceClientSize() const
{
    // Rounded up, so the picture covers every device pixel the window shows.
    const double ratio = devicePixelRatioF();
    return QSize(qCeil(width() * ratio), qCeil(height() * ratio));
}

void CMyQueltView::TakeDeviceSize()
{
    m_clientRatio = devicePixelRatioF();
    const QSize device = DeviceClientSize();
    OnSize(device.width(), device.height());
}

void CMyQueltView::BeginDrag(const QPointF& at)
{
    m_dragging = true;
    m_dragAnchor = at;
    m_anchorRotation = m_settings.rotation;
    m_anchorInclination = m_settings.inclination;
    ChangeAngles(m_settings.rotation, m_settings.inclination);
}

void CMyQueltView::DragTo(const QPointF& at)
{
    // Rightwards turns the rotation up, upwards the inclination.
    const long long rotation = m_anchorRotation + DragDegrees(at.x() - m_dragAnchor.x());
    const long long inclination = m_anchorInclination + DragDegrees(m_dragAnchor.y() - at.y());
    // At a limit the drag counts afresh from here, so a turn back takes effect at once.
    if (rotation != ClampAngle(rotation)) {
        m_anchorRotation = ClampAngle(rotation);
        m_dragAnchor.setX(at.x());
    }
    if (inclination != ClampAngle(inclination)) {
        m_anchorInclination = ClampAngle(inclination);
        m_dragAnchor.setY(at.y());
    }
    ChangeAngles(ClampAngle(rotation), ClampAngle(inclination));
}

void CMyQueltView::ChangeAngles(int rotation, int inclination)
{
    rotation = ClampAngle(rotation);
    inclination = ClampAngle(inclination);
    m_changingAngles = true;
    ShowStatus(QString::fromStdString(ViewTexts::AnglesChanging(rotation, inclination)));
    if (rotation == m_settings.rotation && inclination == m_settings.inclination)
        return;
    m_settings.rotation = rotation;
    m_settings.inclination = inclination;
    m_anglesMoved = true;
    update();
}

void CMyQueltView::EndAngleChange()
{
    m_dragging = false;
    if (!m_changingAngles)
        return;
    m_changingAngles = false;
    ShowStatus(QString()); // the frame's idle text
}

// A status tip, as the frame's bars and menus send theirs: it travels up to the main frame.
void CMyQueltView::ShowStatus(const QString& text)
{
    QStatusTipEvent tip(text);
    QCoreApplication::sendEvent(this, &tip);
}

void CMyQueltView::paintEvent(QPaintEvent*)
{
    OnPaint();
}

void CMyQueltView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    TakeDeviceSize();
}

void CMyQueltView::mousePressEvent(QMouseEvent* event)
{
    const QPointer<CMyQueltView> alive(this);
    if (event->button() == Qt::RightButton) {
        EndAngleChange(); // the dialog takes the pointer; no release reaches this drag
        OnRButtonDown(event->position().toPoint());
    } else if (event->button() == Qt::LeftButton) {
        BeginDrag(event->position());
    }
    if (alive)
        QWidget::mousePressEvent(event);
}

void CMyQueltView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        DragTo(event->position());
    QWidget::mouseMoveEvent(event);
}

void CMyQueltView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        DragTo(event->position());
        EndAngleChange();
    }
    QWidget::mouseReleaseEvent(event);
}

void CMyQueltView::keyPressEvent(QKeyEvent* event)
{
    const QPoint step = ArrowKeyStep(*event);
    if (step.isNull()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!m_dragging) // the pointer has the angles until it lets go
        ChangeAngles(m_settings.rotation + step.x(), m_settings.inclination + step.y());
}

void CMyQueltView::keyReleaseEvent(QKeyEvent* event)
{
    if (!IsArrowKey(event->key())) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // A held key repeats as pairs of presses and releases; only the last release ends the change.
    if (!event->isAutoRepeat() && !m_dragging)
        EndAngleChange();
}

// The view shows no focus, so the focus coming or going asks for no paint: a paint that Qt asks for
// re-plots in the redraw form and would move the label of the last plot.
void CMyQueltView::focusInEvent(QFocusEvent*)
{
}

void CMyQueltView::focusOutEvent(QFocusEvent*)
{
    if (!m_dragging)
        EndAngleChange();
}
