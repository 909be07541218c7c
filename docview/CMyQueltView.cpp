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

#include "device/RasterDC.h"
#include "docview/CMyQueltDoc.h"
#include "docview/CPlotParamsDialog.h"
#include "docview/CSolidSizeDialog.h"
#include "docview/EquationFileIO.h"
#include "docview/ParameterSliders.h"
#include "docview/SolidExport.h"
#include "expr/FormulaCheck.h"
#include "expr/FormulaNames.h"
#include "image/PngEncoder.h"
#include "platform/DefaultExtension.h"
#include "platform/PixelImage.h"
#include "platform/UiHooks.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "plot/SurfaceReadout.h"
#include "plot/PlotRequest.h"
#include "res/DialogTexts.h"
#include "res/Messages.h"
#include "res/TextFormat.h"
#include "res/ShellTexts.h"
#include "res/ViewTexts.h"
#include "settings/PlotLimits.h"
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
    , m_workspace(std::make_unique<CSurfacePlot>())
{
    m_settings.formula[0] = '\0';
    // Every pixel comes from the client image; nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The arrow keys turn the surface.
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a button show the point under the pointer.
    setMouseTracking(true);
    m_sliders = new ParameterSliders(this);
    m_sliders->hide();
    connect(m_sliders, &ParameterSliders::ValueChanged, this, &CMyQueltView::ChangeParameter);
}

CMyQueltView::~CMyQueltView() = default;

void CMyQueltView::OnInitialUpdate()
{
    // Once the view has a picture, or one waiting, its settings are its own.
    if (!m_document || m_shown || m_next)
        return;
    m_settings = m_document->m_settings;
    update();
}

void CMyQueltView::OnSize(int cx, int cy)
{
    m_clientWidth = cx;
    m_clientHeight = cy;
    // The redraw form at the new size, new angles and all, with the label in its own corner.
    m_next.reset();
}

void CMyQueltView::OnPaint()
{
    QPainter paintDc(this);
    if (IsIconic())
        return;
    // Moved to a screen of another pixel ratio: the same window, more or fewer device pixels.
    if (devicePixelRatioF() != m_clientRatio)
        TakeDeviceSize();
    const PlotRequest next = m_next ? *m_next : WindowRequest(kRedrawLabelCorner);
    m_next.reset();
    if (!m_shown || next != *m_shown)
        DrawClient(next);
    paintDc.drawImage(0, 0, m_clientImage);
}

void CMyQueltView::OnRButtonDown(const QPoint&)
{
    OnPlot();
}

void CMyQueltView::OnPlot()
{
    // A new view's first plot draws the document's settings without the dialog.
    if (!m_shown) {
        PlotNow(WindowRequest(kRedrawLabelCorner));
        return;
    }
    RunPlotCommand();
}

void CMyQueltView::RunPlotCommand()
{
    // From here on a paint is one that Qt asks for, even if the last plot's picture was never shown.
    m_next.reset();
    const QPointer<CMyQueltView> alive(this);
    CPlotParamsDialog dialog(m_hooks, m_hooks.Owner());
    dialog.FromSettings(m_settings);
    int result = -1;
    for (;;) {
        const int ended = dialog.DoModal();
        if (!alive)
            return;
        if (ended != CPlotParamsDialog::IDOK)
            break;
        PlotSettings entered = dialog.ToSettings();
        // An empty entry is not checked and keeps the last verdict: the last rejection's
        // message comes again, or the dialog reopens without one. The view keeps its settings
        // until a formula passes, so "&Cancelar" leaves the window as it was.
        const int verdict = CheckFormula(entered.formula, entered.parameters);
        if (verdict != kFormulaNotChecked)
            result = verdict;
        // Unknown single letters become parameters only with the user's yes.
        const std::string letters = result > 0 ? LettersToDeclare(entered.formula, entered.parameters) : std::string();
        if (!letters.empty() && m_hooks.AskYesNo(ParameterOfferText(letters))) {
            if (!alive)
                return;
            for (const char letter : letters)
                entered.parameters.entries[entered.parameters.count++] = {letter, kParameterFirstValue,
                                                                          kParameterLeast, kParameterGreatest};
            result = 0;
        }
        if (!alive)
            return;
        if (result > 0) {
            m_hooks.MessageBox(QString::fromStdString(SyntaxFaultText(result)));
            if (!alive)
                return;
        } else if (result == 0) {
            m_settings = entered;
            break;
        }
    }
    // Accepted or cancelled, the view's own settings, with the label where the dialog's last
    // exchange put it.
    PlotNow(WindowRequest(dialog.ChosenLabelCorner()));
}

QString CMyQueltView::ParameterOfferText(const std::string& letters)
{
    std::string quoted;
    for (const char letter : letters)
        quoted += (quoted.empty() ? "«" : ", «") + std::string(1, letter) + "»";
    const char* pattern = letters.size() == 1 ? Messages::kOfferParameter : Messages::kOfferParameters;
    return QString::fromStdString(FormatText(pattern, {quoted, DomainLimitText(kParameterFirstValue),
                                                       DomainLimitText(kParameterLeast),
                                                       DomainLimitText(kParameterGreatest)}));
}

PlotFrame CMyQueltView::ClientFrame(LabelCorner labelCorner) const
{
    return PlotFrame{labelCorner, CSize{m_clientWidth, m_clientHeight}, m_clientRatio};
}

PlotRequest CMyQueltView::RequestFor(const PlotSettings& settings, const PlotFrame& frame)
{
    PlotRequest request;
    std::string refused;
    if (!AcceptPlotSettings(settings, frame, request, refused)) {
        // Settings no request is made of (a view's before it takes its document's) show no surface:
        // the background and the label of an empty formula, over the fixed grid.
        request.settings = settings;
        SetFormula(request.settings, "");
        request.settings.domain.reset();
        request.frame = frame;
    }
    return request;
}

PlotRequest CMyQueltView::WindowRequest(LabelCorner labelCorner)
{
    SyncSliders();
    const PlotRequest request = RequestFor(m_settings, ClientFrame(labelCorner));
    SetFormula(m_settings, request.settings.formula);
    return request;
}

void CMyQueltView::DrawClient(const PlotRequest& request)
{
    const int width = qMax(1, request.frame.size.cx);
    const int height = qMax(1, request.frame.size.cy);
    const double ratio = request.frame.textScale;
    const bool resized = m_clientPixels.Width() != width || m_clientPixels.Height() != height;
    if (resized || m_clientImage.devicePixelRatio() != ratio) {
        m_clientImage = QImage(); // it reads the old memory
        if (resized)
            m_clientPixels = PixelBuffer(width, height);
        m_clientImage = ImageOver(m_clientPixels);
        // Set while the image is the only one over the memory: on a shared image it would copy.
        m_clientImage.setDevicePixelRatio(ratio);
    }
    RasterDC clientDc(m_clientPixels);
    clientDc.SetTextScale(ratio);
    DrawPlotPicture(clientDc, request, *m_workspace);
    m_shown = request;
    UpdateReadout();
}

void CMyQueltView::PlotNow(const PlotRequest& request)
{
    if (!m_shown || request != *m_shown)
        DrawClient(request);
    m_next = request;
    update();
}

PlotRequest CMyQueltView::ShownPicture() const
{
    if (m_shown) {
        PlotRequest shown = *m_shown;
        // A window of no width or height shows nothing, though its buffer keeps a pixel.
        if (shown.frame.size.cx <= 0 || shown.frame.size.cy <= 0)
            shown.frame.size = CSize{};
        return shown;
    }
    // The first paint takes the device size when the pixel ratio is not the one of the last size.
    const double ratio = devicePixelRatioF();
    const QSize device = ratio == m_clientRatio ? QSize(m_clientWidth, m_clientHeight) : DeviceClientSize();
    return RequestFor(m_settings, PlotFrame{kRedrawLabelCorner, CSize{device.width(), device.height()}, ratio});
}

PixelBuffer CMyQueltView::DrawPixels(const PlotRequest& request)
{
    PixelBuffer picture(request.frame.size.cx, request.frame.size.cy);
    RasterDC dc(picture);
    dc.SetTextScale(request.frame.textScale);
    DrawPlotPicture(dc, request);
    return picture;
}

QImage CMyQueltView::RenderImage(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return QImage();
    return ImageTakingOver(
        DrawPixels(RequestFor(m_settings, PlotFrame{kRedrawLabelCorner, CSize{width, height}, devicePixelRatioF()})));
}

QImage CMyQueltView::PictureImage() const
{
    if (!m_clientPixels.Empty())
        return ClientImage();
    const PlotRequest request = ShownPicture();
    QImage image = ImageTakingOver(DrawPixels(request));
    image.setDevicePixelRatio(request.frame.textScale);
    return image;
}

VectorPicture CMyQueltView::PictureLines() const
{
    return RecordPlotPicture(ShownPicture());
}

bool CMyQueltView::LoadEquationFile(const QString& path, PlotSettings& settings) const
{
    QString error;
    if (!ReadEquationFile(path, settings, error)) {
        m_hooks.MessageBox(error);
        return false;
    }
    // Only a formula that passes the check may reach the compiler, whatever the file holds.
    PlotRequest request;
    std::string refused;
    if (!AcceptPlotSettings(settings, ClientFrame(kRedrawLabelCorner), request, refused)) {
        m_hooks.MessageBox(QString::fromUtf8(Messages::kFileBadFormula).arg(path, QString::fromStdString(refused)));
        return false;
    }
    return true;
}

bool CMyQueltView::PlotEquationFile(const QString& path, bool withDialog)
{
    PlotSettings loaded = m_settings;
    if (!LoadEquationFile(path, loaded))
        return false;
    m_settings = loaded;
    if (withDialog)
        RunPlotCommand();
    else
        PlotNow(WindowRequest(kRedrawLabelCorner));
    return true;
}

bool CMyQueltView::OpenDocumentFile(const QString& path)
{
    OnInitialUpdate();
    return PlotEquationFile(path, false);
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
        PlotEquationFile(path, true);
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

bool CMyQueltView::ExportSolid(const QString& path, const SolidSize& size)
{
    QString error;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = WriteSolidFile(path, ShownPicture().settings, size, error);
    QGuiApplication::restoreOverrideCursor();
    if (!written)
        m_hooks.MessageBox(error);
    return written;
}

void CMyQueltView::OnFileExportSolid()
{
    const QPointer<CMyQueltView> alive(this);
    CSolidSizeDialog dialog(m_hooks, m_solidSize, m_hooks.Owner());
    if (m_hooks.ExecDialog(dialog) != QDialog::Accepted || !alive)
        return;
    m_solidSize = dialog.Size();
    const FileChooserRequest request = SolidChooserRequest();
    const QString chosen = m_hooks.ChooseFile(request);
    if (chosen.isEmpty() || !alive)
        return;
    ExportSolid(request.target(chosen, 0), SolidSize{m_solidSize, SolidSize{}.base});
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
    // Rounded up, so the picture covers every device pixel the window shows above the sliders.
    const double ratio = devicePixelRatioF();
    const int sliders = m_sliders->isHidden() ? 0 : m_sliders->height();
    return QSize(qCeil(width() * ratio), qCeil(qMax(0, height() - sliders) * ratio));
}

void CMyQueltView::PlaceSliders()
{
    const int strip = m_sliders->sizeHint().height();
    m_sliders->setGeometry(0, qMax(0, height() - strip), width(), strip);
}

void CMyQueltView::SyncSliders()
{
    const PlotParameters& parameters = m_settings.parameters;
    if (parameters == m_slidersShow)
        return;
    const bool visible = m_slidersShow.count > 0;
    m_slidersShow = parameters;
    m_sliders->Show(parameters);
    if (parameters.count == 0 && !visible)
        return;
    m_sliders->setVisible(parameters.count > 0);
    PlaceSliders();
    TakeDeviceSize();
}

void CMyQueltView::ChangeParameter(int index, double value)
{
    if (index < 0 || index >= m_settings.parameters.count)
        return;
    m_settings.parameters.entries[index].value = value;
    m_slidersShow.entries[index].value = value;
    m_next = WindowRequest(m_shown ? m_shown->frame.labelCorner : kRedrawLabelCorner);
    update();
}

void CMyQueltView::TakeDeviceSize()
{
    m_clientRatio = devicePixelRatioF();
    const QSize device = DeviceClientSize();
    OnSize(device.width(), device.height());
}

void CMyQueltView::BeginDrag(const QPointF& at)
{
    m_turning = Turning::ByPointer;
    m_dragAnchor = at;
    m_anchorRotation = WrapRotation(m_settings.rotation);
    m_anchorInclination = ClampInclination(m_settings.inclination);
    ChangeAngles(m_settings.rotation, m_settings.inclination);
}

void CMyQueltView::DragTo(const QPointF& at)
{
    // Rightwards turns the rotation up, upwards the inclination.
    const long long rotation = m_anchorRotation + DragDegrees(at.x() - m_dragAnchor.x());
    const long long inclination = m_anchorInclination + DragDegrees(m_dragAnchor.y() - at.y());
    // At an end of the inclination the drag counts afresh from here, so a turn back takes effect
    // at once. The rotation has no end: it goes round.
    if (!kInclinationRange.Holds(inclination)) {
        m_anchorInclination = ClampInclination(inclination);
        m_dragAnchor.setY(at.y());
    }
    ChangeAngles(rotation, inclination);
}

void CMyQueltView::ChangeAngles(long long rotation, long long inclination)
{
    const int wrapped = WrapRotation(rotation);
    const int clamped = ClampInclination(inclination);
    if (m_turning == Turning::No)
        m_turning = Turning::ByKeys;
    ShowStatus(QString::fromStdString(ViewTexts::AnglesChanging(wrapped, clamped)));
    if (wrapped == m_settings.rotation && clamped == m_settings.inclination)
        return;
    m_settings.rotation = wrapped;
    m_settings.inclination = clamped;
    m_next = WindowRequest(m_shown ? m_shown->frame.labelCorner : kRedrawLabelCorner);
    update();
}

void CMyQueltView::EndAngleChange()
{
    const bool dragged = m_turning == Turning::ByPointer;
    m_turning = Turning::No;
    if (dragged)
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
    PlaceSliders();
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
    if (m_turning == Turning::ByPointer && (event->buttons() & Qt::LeftButton))
        DragTo(event->position());
    const QPointF device = event->position() * devicePixelRatioF();
    m_pointer = QPoint(static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y())));
    UpdateReadout();
    QWidget::mouseMoveEvent(event);
}

void CMyQueltView::leaveEvent(QEvent* event)
{
    m_pointer.reset();
    SetReadout(QString());
    QWidget::leaveEvent(event);
}

void CMyQueltView::UpdateReadout()
{
    if (!m_pointer || !m_shown) {
        SetReadout(QString());
        return;
    }
    const std::optional<SurfaceReadout> readout =
        ReadSurfaceAt(*m_shown, *m_workspace, m_pointer->x(), m_pointer->y());
    SetReadout(readout ? QString::fromStdString(SurfaceReadoutText(*readout)) : QString());
}

void CMyQueltView::SetReadout(const QString& text)
{
    if (text == m_readout)
        return;
    m_readout = text;
    emit ReadoutChanged(m_readout);
}

void CMyQueltView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_turning == Turning::ByPointer && event->button() == Qt::LeftButton) {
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
    if (m_turning != Turning::ByPointer) // the pointer has the angles until it lets go
        ChangeAngles(static_cast<long long>(m_settings.rotation) + step.x(),
                     static_cast<long long>(m_settings.inclination) + step.y());
}

void CMyQueltView::keyReleaseEvent(QKeyEvent* event)
{
    if (!IsArrowKey(event->key())) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // A held key repeats as pairs of presses and releases; only the last release ends the change.
    if (!event->isAutoRepeat() && m_turning != Turning::ByPointer)
        EndAngleChange();
}

// The view shows no focus, so the focus coming or going asks for no paint: a paint that Qt asks for
// re-plots in the redraw form and would move the label of the last plot.
void CMyQueltView::focusInEvent(QFocusEvent*)
{
}

void CMyQueltView::focusOutEvent(QFocusEvent*)
{
    if (m_turning != Turning::ByPointer)
        EndAngleChange();
}
