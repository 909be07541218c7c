#include "docview/CMyQueltView.h"

#include <utility>

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "docview/CMyQueltDoc.h"
#include "docview/CPlotParamsDialog.h"
#include "docview/EquationFileIO.h"
#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "platform/DefaultExtension.h"
#include "platform/PixelImage.h"
#include "platform/UiHooks.h"
#include "plot/PlotPicture.h"
#include "plot/RasterDC.h"
#include "res/DialogTexts.h"
#include "res/Messages.h"
#include "res/ShellTexts.h"

CMyQueltView::CMyQueltView(CMyQueltDoc* doc, UiHooks& hooks, QWidget* parent)
    : QWidget(parent)
    , m_document(doc)
    , m_hooks(hooks)
{
    m_settings.formula[0] = '\0';
    // Every pixel comes from the client image; nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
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
}

void CMyQueltView::OnPaint()
{
    QPainter paintDc(this);
    if (IsIconic())
        return;
    if (!m_imageFresh) {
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

    if (m_clientPixels.Width() != qMax(1, m_clientWidth) || m_clientPixels.Height() != qMax(1, m_clientHeight)) {
        m_clientImage = QImage(); // it reads the old memory
        m_clientPixels = PixelBuffer(qMax(1, m_clientWidth), qMax(1, m_clientHeight));
        m_clientImage = ImageOver(m_clientPixels);
    }
    RasterDC clientDc(m_clientPixels);
    // The angles come from the dialog, everything else from the view: after "&Cancelar" the
    // dialog holds its last exchange, not necessarily the view's values.
    PlotSettings picture = m_settings;
    picture.rotation = params.m_rotation;
    picture.inclination = params.m_inclination;
    const FormulaText normalised =
        DrawPlotPicture(clientDc, CSize{m_clientWidth, m_clientHeight}, picture, params.ChosenLabelCorner());
    SetFormula(m_settings, normalised.data());
    if (m_paintDepth == 0) {
        m_imageFresh = true;
        update();
    }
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
        m_candidate = ToFormula(dialog.m_formula.constData());
        // An empty entry is not checked and keeps the last verdict: the last rejection's
        // message comes again, or the dialog reopens without one. The view keeps its formula
        // until one passes, so "&Cancelar" leaves the window as it was.
        const int verdict = CheckFormula(evaluator, m_candidate.data());
        if (verdict != kFormulaNotChecked)
            result = verdict;
        if (ReportSyntaxFault(result)) {
            if (!alive)
                return false;
        } else if (result == 0) {
            SetFormula(m_settings, m_candidate.data());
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

QImage CMyQueltView::RenderImage(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return QImage();
    PixelBuffer picture(width, height);
    RasterDC dc(picture);
    DrawPlotPicture(dc, CSize{width, height}, m_settings, LabelCorner::BottomRight);
    return ImageTakingOver(std::move(picture));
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

bool CMyQueltView::IsIconic() const
{
    for (const QWidget* widget = this; widget; widget = widget->parentWidget()) {
        if (widget->isMinimized())
            return true;
    }
    return false;
}

void CMyQueltView::paintEvent(QPaintEvent*)
{
    OnPaint();
}

void CMyQueltView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(width(), height());
}

void CMyQueltView::mousePressEvent(QMouseEvent* event)
{
    const QPointer<CMyQueltView> alive(this);
    if (event->button() == Qt::RightButton)
        OnRButtonDown(event->position().toPoint());
    if (alive)
        QWidget::mousePressEvent(event);
}
