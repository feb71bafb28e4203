#pragma once

// A shown, active main window with one 200 x 150 document, for tests of a tool's wiring.

#include "MainWindow.h"
#include "PaintWidget.h"

#include <QApplication>
#include <QtTest>

struct DocumentWindow
{
    MainWindow *window = nullptr;
    PaintWidget *canvas = nullptr;

    void open()
    {
        window = new MainWindow;
        window->show();
        // A document becomes the active one only in an active main window.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        canvas = new PaintWidget(QSize(200, 150));
        window->addDocument(canvas);
        QTRY_COMPARE(window->activeCanvas(), canvas);
    }

    void close()
    {
        if (canvas)
            canvas->setTool(nullptr);
        delete window;
        window = nullptr;
        canvas = nullptr;
    }
};
