/*
 * Keeps a panel centred over the document area's viewport while the area has no windows, with
 * recent files as link-like buttons. Window activations, child changes and resizes all lead to
 * follow(), which works out visibility and position afresh, so repeated calls do no harm.
 * setRecentFiles() rebuilds the buttons and ends there too, as they change the panel's size. A
 * click only emits openRequested().
 */
#include "EmptyAreaHint.h"

#include "PlainText.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

EmptyAreaHint::EmptyAreaHint(QMdiArea *area) : QWidget(area->viewport()), mdiArea(area)
{
    setObjectName(QStringLiteral("emptyAreaHint"));
    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(tr("Open an image (Ctrl+O) or drop one here"), this);
    hint->setObjectName(QStringLiteral("emptyAreaText"));
    hint->setAlignment(Qt::AlignCenter);
    QFont large = hint->font();
    large.setPointSizeF(large.pointSizeF() * 1.4);
    hint->setFont(large);
    layout->addWidget(hint);
    recentTitle = new QLabel(tr("Recent files:"), this);
    recentTitle->setAlignment(Qt::AlignCenter);
    layout->addSpacing(12);
    layout->addWidget(recentTitle);
    recentList = new QVBoxLayout;
    recentList->setSpacing(0);
    layout->addLayout(recentList);
    // The grey of the area shows through; the texts are light on it.
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QLabel { color: rgb(235, 235, 235); }"
                                 "QPushButton { color: rgb(235, 235, 235); border: none;"
                                 " text-decoration: underline; padding: 2px; }"));
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    connect(area, &QMdiArea::subWindowActivated, this, &EmptyAreaHint::follow);
    follow();
}

void EmptyAreaHint::setRecentFiles(const QStringList &paths)
{
    // takeAt() gives up the layout item, but the button is still a child of this widget, so both
    // are deleted here.
    while (QLayoutItem *item = recentList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString &path : paths) {
        auto *entry = new QPushButton(PlainText::withoutMnemonic(QFileInfo(path).fileName()), this);
        entry->setToolTip(PlainText::toolTip(QDir::toNativeSeparators(path)));
        entry->setCursor(Qt::PointingHandCursor);
        entry->setFlat(true);
        // Opened once the click has ended: opening rebuilds this list and its buttons.
        connect(entry, &QPushButton::clicked, this, [this, path] {
            // The hint is the timer's context and the path is copied, so the request outlives the
            // button.
            QTimer::singleShot(0, this, [this, path] { emit openRequested(path); });
        });
        recentList->addWidget(entry, 0, Qt::AlignHCenter);
    }
    recentTitle->setVisible(!paths.isEmpty());
    follow();
}

bool EmptyAreaHint::eventFilter(QObject *watched, QEvent *event)
{
    // Windows come and go, and the area changes its size.
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        // Deferred until the event has been handled, when the window list and the sizes are up to
        // date.
        QTimer::singleShot(0, this, &EmptyAreaHint::follow);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void EmptyAreaHint::follow()
{
    setVisible(mdiArea->subWindowList().isEmpty());
    // The size must be settled before centring: a 300 by 100 panel in an 800 by 600 viewport goes
    // to (250, 250).
    adjustSize();
    const QSize room = mdiArea->viewport()->size();
    move((room.width() - width()) / 2, (room.height() - height()) / 2);
    raise();
}
