#include "ProgressPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr int barSteps = 1000;
}

ProgressPanel::ProgressPanel(QWidget *parent)
    : QWidget(parent), label(new QLabel(this)), bar(new QProgressBar(this)),
      cancelButton(new QPushButton(tr("Cancel"), this))
{
    label->setObjectName(QStringLiteral("progressLabel"));
    // The work is often named after its file, and a name can look like markup.
    label->setTextFormat(Qt::PlainText);
    bar->setObjectName(QStringLiteral("progressBar"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setToolTip(tr("Stop the running operation (Esc)"));
    // Clicking it must not take the focus from the canvas, nor Return press it by accident.
    cancelButton->setFocusPolicy(Qt::NoFocus);
    cancelButton->setAutoDefault(false);
    bar->setTextVisible(false);
    bar->setMaximumWidth(160);
    bar->setMaximumHeight(cancelButton->sizeHint().height());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addWidget(cancelButton);

    showTimer.setSingleShot(true);
    connect(&showTimer, &QTimer::timeout, this, [this] {
        if (active)
            show();
    });
    connect(cancelButton, &QPushButton::clicked, this, &ProgressPanel::requestCancel);
    // Hidden explicitly, so that a status bar adding it does not show it.
    hide();
}

ProgressPanel::~ProgressPanel()
{
    if (active && qApp)
        qApp->removeEventFilter(this);
}

void ProgressPanel::setDelay(int milliseconds)
{
    showDelay = qMax(0, milliseconds);
}

void ProgressPanel::begin(const QString &text)
{
    label->setText(text);
    setFraction(-1);
    if (active)
        return;
    active = true;
    // Esc is watched only while work runs; otherwise the application's events go untouched.
    qApp->installEventFilter(this);
    showTimer.start(showDelay);
}

void ProgressPanel::setFraction(double fraction)
{
    if (fraction < 0) {
        bar->setRange(0, 0);
        return;
    }
    bar->setRange(0, barSteps);
    bar->setValue(qRound(qMin(fraction, 1.0) * barSteps));
}

void ProgressPanel::end()
{
    showTimer.stop();
    hide();
    if (!active)
        return;
    active = false;
    qApp->removeEventFilter(this);
}

QString ProgressPanel::text() const
{
    return label->text();
}

void ProgressPanel::requestCancel()
{
    if (active)
        emit cancelRequested();
}

bool ProgressPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!active || (type != QEvent::ShortcutOverride && type != QEvent::KeyPress))
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    auto *target = qobject_cast<QWidget *>(watched);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !target ||
        target->window() != window())
        return QWidget::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // Claimed, so that no shortcut of the window takes it; it then comes as a key press.
        event->accept();
        return true;
    }
    if (!key->isAutoRepeat())
        requestCancel();
    return true;
}
