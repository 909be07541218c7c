/*
 * Shows a slider and readout for each declared parameter and reports the values that the user or
 * the animation sets. Show copies the parameters and places the sliders silently; after that a
 * slider movement reaches Moved, which updates the copy and the readout and emits ValueChanged.
 * The timer drives the first slider through the same path, so an animated step is reported like a
 * dragged one.
 */
#include "docview/ParameterSliders.h"

#include <cmath>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "plot/PlotRequest.h"
#include "res/TextFormat.h"
#include "res/ViewTexts.h"

ParameterSliders::ParameterSliders(QWidget* parent)
    : QWidget(parent), m_animate(new QPushButton(QString::fromUtf8(ViewTexts::kAnimate), this)),
      m_timer(new QTimer(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setVerticalSpacing(0);
    // All kMaxParameters rows are built once; Show only hides or reveals them, so a row's index
    // stays its parameter's index.
    for (int i = 0; i < kMaxParameters; ++i) {
        Row row{new QLabel(this), new QSlider(Qt::Horizontal, this), new QLabel(this)};
        row.slider->setRange(0, kSteps);
        row.slider->setSingleStep(kSteps / 100);
        row.slider->setPageStep(kSteps / 10);
        row.slider->setFocusPolicy(Qt::StrongFocus);
        row.readout->setMinimumWidth(row.readout->fontMetrics().horizontalAdvance("m = -1000000.000"));
        layout->addWidget(row.letter, i, 0);
        layout->addWidget(row.slider, i, 1);
        layout->addWidget(row.readout, i, 2);
        connect(row.slider, &QSlider::valueChanged, this, [this, i](int position) { Moved(i, position); });
        m_rows.push_back(row);
    }
    // The view paints no background of its own: the strip paints its own.
    setAutoFillBackground(true);
    m_animate->setCheckable(true);
    layout->addWidget(m_animate, 0, 3);
    layout->setColumnStretch(1, 1);
    m_timer->setInterval(1000 / kAnimationRate);
    connect(m_timer, &QTimer::timeout, this, &ParameterSliders::AnimationStep);
    connect(m_animate, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            m_timer->start();
        else
            m_timer->stop();
    });
}

double ParameterSliders::ValueAt(const PlotParameter& parameter, int position)
{
    // The ends return the limits themselves, free of rounding in the formula below.
    if (position <= 0)
        return parameter.min;
    if (position >= kSteps)
        return parameter.max;
    // With a range from -5 to 5, position 750 gives -5 + 10 * 750 / 1000 = 2.5.
    return parameter.min + (parameter.max - parameter.min) * position / kSteps;
}

int ParameterSliders::PositionOf(const PlotParameter& parameter)
{
    // An empty or reversed range, or a NaN limit, fails this test and rests the slider at 0; an
    // empty one would otherwise divide by zero.
    if (!(parameter.max > parameter.min))
        return 0;
    const double at = (parameter.value - parameter.min) / (parameter.max - parameter.min) * kSteps;
    // A value outside the range goes to the nearer end; clamping before lround keeps the result
    // within 0 to kSteps.
    return static_cast<int>(std::lround(std::fmin(std::fmax(at, 0.0), kSteps)));
}

void ParameterSliders::Show(const PlotParameters& parameters)
{
    m_parameters = parameters;
    for (int i = 0; i < kMaxParameters; ++i) {
        const bool shown = i < parameters.count;
        Row& row = m_rows[static_cast<std::size_t>(i)];
        row.letter->setVisible(shown);
        row.slider->setVisible(shown);
        row.readout->setVisible(shown);
        if (!shown)
            continue;
        row.letter->setText(QString(QChar(parameters.entries[i].letter)));
        // Without the blocker, setValue could run Moved, which replaces the exact value with the
        // one its rounded position stands for and emits ValueChanged.
        const QSignalBlocker quiet(row.slider);
        row.slider->setValue(PositionOf(parameters.entries[i]));
        ShowReadout(i);
    }
    if (parameters.count == 0)
        m_animate->setChecked(false);
}

QSlider* ParameterSliders::Slider(int index) const
{
    return index >= 0 && index < kMaxParameters ? m_rows[static_cast<std::size_t>(index)].slider : nullptr;
}

bool ParameterSliders::Animating() const { return m_timer->isActive(); }

void ParameterSliders::ShowReadout(int index)
{
    const PlotParameter& p = m_parameters.entries[index];
    m_rows[static_cast<std::size_t>(index)].readout->setText(QString::fromStdString(
        FormatText(ViewTexts::kParameterReadout, {std::string(1, p.letter), DomainLimitText(p.value)})));
}

void ParameterSliders::Moved(int index, int position)
{
    if (index >= m_parameters.count)
        return;
    PlotParameter& p = m_parameters.entries[index];
    p.value = ValueAt(p, position);
    ShowReadout(index);
    emit ValueChanged(index, p.value);
}

// One step of the run from the least to the greatest and back, as the slider's own positions.
void ParameterSliders::AnimationStep()
{
    if (m_parameters.count == 0)
        return;
    QSlider* slider = m_rows[0].slider;
    // Integer division: 1000 / (60 * 2) = 8 positions a tick, so 125 ticks of 16 ms cross the
    // range in 2 s.
    const int step = kSteps / (kAnimationRate * kAnimationSeconds);
    int next = slider->value() + m_direction * step;
    // A step that reaches or passes an end lands exactly on it and turns the run round for the
    // next tick.
    if (next >= kSteps || next <= 0) {
        next = next >= kSteps ? kSteps : 0;
        m_direction = -m_direction;
    }
    slider->setValue(next);
}
