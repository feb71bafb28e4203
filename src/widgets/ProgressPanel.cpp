#include "ProgressPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

ProgressPanel::ProgressPanel(QWidget *parent)
    : QWidget(parent), label(new QLabel(this)), bar(new QProgressBar(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(bar);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &ProgressPanel::cancelRequested);
    hide();
}

void ProgressPanel::begin(const QString &text)
{
    active = true;
    label->setText(text);
    show();
}

void ProgressPanel::setFraction(double fraction)
{
    bar->setRange(0, fraction < 0 ? 0 : 1000);
    bar->setValue(fraction < 0 ? 0 : int(fraction * 1000));
}

void ProgressPanel::end()
{
    active = false;
    hide();
}
