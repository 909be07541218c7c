#pragma once
// The strip under a picture with parameters: for each one its letter, a slider over its range and its
// value beside it, then "Animar", which runs the first parameter from its least to its greatest and
// back until it is pressed again. Tab reaches every slider; the arrow keys and Page Up and Down move
// it. The strip only reports the values: the view makes them its settings and draws them.

#include <vector>

#include <QWidget>

#include "settings/PlotParameters.h"

class QLabel;
class QPushButton;
class QSlider;
class QTimer;

class ParameterSliders : public QWidget
{
    Q_OBJECT

public:
    // Positions of a slider from the least value to the greatest.
    static constexpr int kSteps = 1000;
    // The animation's steps a second, and the seconds from one end of the range to the other.
    static constexpr int kAnimationRate = 60;
    static constexpr int kAnimationSeconds = 2;

    explicit ParameterSliders(QWidget* parent = nullptr);

    // Shows these parameters' sliders at their values, without reporting a change.
    void Show(const PlotParameters& parameters);
    // The value a slider's position stands for.
    static double ValueAt(const PlotParameter& parameter, int position);
    static int PositionOf(const PlotParameter& parameter);

    QSlider* Slider(int index) const;
    QPushButton* AnimateButton() const { return m_animate; }
    bool Animating() const;

signals:
    void ValueChanged(int index, double value);

private:
    void Moved(int index, int position);
    void AnimationStep();
    void ShowReadout(int index);

    struct Row
    {
        QLabel* letter;
        QSlider* slider;
        QLabel* readout;
    };
    std::vector<Row> m_rows;
    PlotParameters m_parameters;
    QPushButton* m_animate;
    QTimer* m_timer;
    int m_direction = 1;
};
