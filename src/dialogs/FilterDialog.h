#pragma once

#include "PaintWidget.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QVariant>

#include <functional>

class LivePreview;
class Operation;
class OperationType;
class QLabel;

namespace Ui {
class FilterDialog;
}

// The dialog of a filter with parameters: rows of named settings (sliders with their number,
// choices, check boxes, colours) above OK and Cancel, and a live preview on the document that
// follows every change. Rows that only one choice needs are shown only while it is made.
class FilterDialog : public QDialog
{
    Q_OBJECT
public:
    // Builds the preview for the settings of the moment; a null function shows none.
    using PreviewMaker = std::function<PaintWidget::PlacedPreview()>;

    // Previews on `canvas` (null: nowhere).
    FilterDialog(const QString &title, PaintWidget *canvas, QWidget *parent = nullptr);
    ~FilterDialog() override;

    // Each row is named by `key`, which also names its widgets ("<key>Slider", "<key>Spin",
    // "<key>Combo", "<key>Check", "<key>Button").
    void addSlider(const QString &key, const QString &label, int minimum, int maximum, int value,
                   const QString &suffix = QString());
    void addChoice(const QString &key, const QString &label, const QStringList &items,
                   int current = 0);
    void addCheck(const QString &key, const QString &label, bool checked);
    void addColour(const QString &key, const QString &label, const QColor &colour);
    // A widget of the caller's; it tells of its changes by calling changed().
    void addWidget(const QString &key, const QString &label, QWidget *widget);
    // The row `key` is shown only while the choice `choiceKey` is one of `choices`.
    void showOnlyFor(const QString &key, const QString &choiceKey, const QList<int> &choices);

    // A slider's value, a choice's index, a check box's 0 or 1.
    int value(const QString &key) const;
    QColor colour(const QString &key) const;
    void setValue(const QString &key, int value);
    void setColour(const QString &key, const QColor &colour);
    // Every row's value (colours as QColor; not the caller's own widgets), to restore with
    // setValues().
    QHash<QString, QVariant> values() const;
    void setValues(const QHash<QString, QVariant> &values);

    // A row for every parameter of `type`, named by it: a slider for an integer, a choice, a check
    // box, a colour (a number has no row yet, and keeps its value).
    void addParameters(const OperationType &type);
    // `base` with the values of the rows of its parameters.
    Operation operation(const Operation &base) const;
    // Sets the rows of `operation`'s parameters to its values.
    void setOperation(const Operation &operation);

    void setPreviewMaker(PreviewMaker maker);

public slots:
    // A setting changed: rows are shown or hidden and the preview follows.
    void changed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Row
    {
        QWidget *field = nullptr;
        QLabel *label = nullptr;
        QString choiceKey;
        QList<int> choices;
        // A widget of the caller's, whose value the caller keeps.
        bool foreign = false;
    };
    void addRow(const QString &key, const QString &label, QWidget *field);
    void pickColour(const QString &key);

    Ui::FilterDialog *ui;
    LivePreview *preview = nullptr;
    PreviewMaker previewMaker;
    QHash<QString, Row> rows;
    QStringList order;
    QHash<QString, QColor> colours;
};
