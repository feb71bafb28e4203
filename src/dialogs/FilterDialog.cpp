/*
 * Builds a form of keyed rows, one by one or from an operation type's parameters, and reads the
 * fields back as plain values or as an Operation. `rows` holds the widgets of each key and the
 * condition for showing them, `order` the sequence they were added in, and `colours` what the
 * colour buttons stand for. Edits in the fields made here lead to changed(), which shows or hides
 * the conditional rows and then renews the preview. Rows have to be added before they are set,
 * because the setters pass over unknown keys.
 */
#include "FilterDialog.h"

#include "Operation.h"
#include "OperationType.h"
#include "ui_FilterDialog.h"

#include "LivePreview.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>

FilterDialog::FilterDialog(const QString &title, PaintWidget *canvas, QWidget *parent)
    : QDialog(parent), ui(new Ui::FilterDialog)
{
    ui->setupUi(this);
    setWindowTitle(title);
    // Without a canvas no preview is made, and changed() then only decides which rows show.
    if (canvas)
        preview = new LivePreview(canvas, this);
}

FilterDialog::~FilterDialog()
{
    delete ui;
}

void FilterDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The size has to be settled before the place is worked out from it; changed() does not resize
    // a dialog that is still hidden.
    adjustSize();
    // Beside the document rather than over the middle of the preview: at the window's right,
    // over the tool palette that cannot be used while the dialog is open.
    if (const QWidget *window = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect frame = window->frameGeometry();
        // With the window's right edge at 1199 and a dialog 300 wide, the left edge lands at 1199
        // - 300 - 8 = 891.
        QRect place(QPoint(frame.right() - frameGeometry().width() - 8, frame.top() + 120),
                    frameGeometry().size());
        // A window reaching past the right of its screen would take the dialog along, so it is
        // shifted back, keeping its width.
        if (const QScreen *screen = window->screen())
            place.moveRight(qMin(place.right(), screen->availableGeometry().right()));
        move(place.topLeft());
    }
}

// Each add method ends up here. A key must be used once: a second row under it would replace the
// first in `rows` while both stayed on the form.
void FilterDialog::addRow(const QString &key, const QString &label, QWidget *field)
{
    auto *text = new QLabel(label, this);
    text->setBuddy(field);
    ui->parameterLayout->addRow(text, field);
    rows.insert(key, Row{field, text, QString(), {}});
    order << key;
}

void FilterDialog::addSlider(const QString &key, const QString &label, int minimum, int maximum,
                             int value, const QString &suffix)
{
    auto *field = new QWidget(this);
    auto *layout = new QHBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *slider = new QSlider(Qt::Horizontal, field);
    slider->setObjectName(key + QStringLiteral("Slider"));
    slider->setRange(minimum, maximum);
    slider->setMinimumWidth(180);
    auto *spin = new QSpinBox(field);
    spin->setObjectName(key + QStringLiteral("Spin"));
    spin->setRange(minimum, maximum);
    spin->setSuffix(suffix);
    layout->addWidget(slider, 1);
    layout->addWidget(spin);
    // Both are set before they are connected, so building the row does not run changed() for a key
    // that `rows` does not know yet.
    slider->setValue(value);
    spin->setValue(value);
    // Slider and box follow each other, and the circle ends because setting an equal value emits
    // nothing. Only the box is tied to changed(), so one step of the slider renews the preview
    // once.
    connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), slider, &QSlider::setValue);
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &FilterDialog::changed);
    addRow(key, label, field);
}

void FilterDialog::addChoice(const QString &key, const QString &label, const QStringList &items,
                             int current)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(key + QStringLiteral("Combo"));
    combo->addItems(items);
    combo->setCurrentIndex(current);
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &FilterDialog::changed);
    addRow(key, label, combo);
}

void FilterDialog::addCheck(const QString &key, const QString &label, bool checked)
{
    auto *check = new QCheckBox(this);
    check->setObjectName(key + QStringLiteral("Check"));
    check->setChecked(checked);
    connect(check, &QCheckBox::toggled, this, &FilterDialog::changed);
    addRow(key, label, check);
}

void FilterDialog::addColour(const QString &key, const QString &label, const QColor &colour)
{
    auto *button = new QPushButton(this);
    button->setObjectName(key + QStringLiteral("Button"));
    connect(button, &QPushButton::clicked, this, [this, key] { pickColour(key); });
    addRow(key, label, button);
    // Comes after addRow() because setColour() looks the button up in `rows`. It also enters the
    // key in `colours`, which is how values() and setValues() tell a colour row from the others.
    setColour(key, colour);
}

// Takes a row whose widget the caller reads and watches itself: value() gives 0 for it, setValue()
// and values() pass over it, and its changes are not connected to changed() here.
void FilterDialog::addWidget(const QString &key, const QString &label, QWidget *widget)
{
    widget->setParent(this);
    addRow(key, label, widget);
    rows[key].foreign = true;
}

// Ties a row to another field: with choices {1, 2} it shows while the field under `choiceKey` has
// the value 1 or 2, and hides at 0.
void FilterDialog::showOnlyFor(const QString &key, const QString &choiceKey,
                               const QList<int> &choices)
{
    auto row = rows.find(key);
    if (row == rows.end())
        return;
    row->choiceKey = choiceKey;
    row->choices = choices;
    changed();
}

// Gives the number in a slider row, the index of a choice, or 1 and 0 for a check. Unknown keys,
// foreign widgets and colour rows give 0.
int FilterDialog::value(const QString &key) const
{
    const Row row = rows.value(key);
    const QWidget *field = row.field;
    if (!field || row.foreign)
        return 0;
    // A slider row's field is a bare container, so its box is searched for among the children; the
    // other kinds are the field itself.
    if (const auto *spin = field->findChild<QSpinBox *>())
        return spin->value();
    if (const auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentIndex();
    if (const auto *check = qobject_cast<const QCheckBox *>(field))
        return check->isChecked() ? 1 : 0;
    return 0;
}

QColor FilterDialog::colour(const QString &key) const
{
    return colours.value(key);
}

// The counterpart of value(). A number outside the box's range is clamped by the box, and
// changed() follows through the field's own signal, so only when the value really differs.
void FilterDialog::setValue(const QString &key, int value)
{
    const Row row = rows.value(key);
    QWidget *field = row.field;
    if (!field || row.foreign)
        return;
    if (auto *spin = field->findChild<QSpinBox *>())
        spin->setValue(value);
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setCurrentIndex(value);
    else if (auto *check = qobject_cast<QCheckBox *>(field))
        check->setChecked(value != 0);
}

void FilterDialog::setColour(const QString &key, const QColor &colour)
{
    auto *button = qobject_cast<QPushButton *>(rows.value(key).field);
    if (!button || !colour.isValid())
        return;
    colours.insert(key, colour);
    QPixmap swatch(40, 16);
    swatch.fill(colour);
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
    button->setText(colour.name());
    // A button has no value signal to connect, so the change is reported by hand.
    changed();
}

void FilterDialog::pickColour(const QString &key)
{
    const QColor picked = QColorDialog::getColor(colour(key), this);
    // Cancelling the colour dialog gives an invalid colour, which keeps the present one.
    if (picked.isValid())
        setColour(key, picked);
}

// Colours go in as QColor, the rest as the integers of value(), so setValues() can take the result
// back unchanged.
QHash<QString, QVariant> FilterDialog::values() const
{
    QHash<QString, QVariant> all;
    for (const QString &key : order) {
        if (rows.value(key).foreign)
            continue;
        if (colours.contains(key))
            all.insert(key, colours.value(key));
        else
            all.insert(key, value(key));
    }
    return all;
}

void FilterDialog::setValues(const QHash<QString, QVariant> &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (colours.contains(it.key()))
            setColour(it.key(), it.value().value<QColor>());
        else
            setValue(it.key(), it.value().toInt());
    }
}

void FilterDialog::addParameters(const OperationType &type)
{
    for (const OperationParameter &parameter : type.parameters) {
        const QString label = parameter.translatedLabel();
        switch (parameter.type) {
        case OperationParameter::Type::Integer:
            addSlider(parameter.name, label, int(parameter.minimum), int(parameter.maximum),
                      parameter.defaultValue.toInt(),
                      parameter.unit.isEmpty() ? QString() : QLatin1Char(' ') + parameter.unit);
            break;
        case OperationParameter::Type::Number:
            break;
        case OperationParameter::Type::Boolean:
            addCheck(parameter.name, label, parameter.defaultValue.toBool());
            break;
        case OperationParameter::Type::Choice: {
            QStringList items;
            for (int i = 0; i < parameter.choices.size(); ++i)
                items << parameter.translatedChoice(i);
            // A default missing from the choices gives index -1, which leaves nothing selected in
            // the combo box.
            addChoice(parameter.name, label, items,
                      int(parameter.choices.indexOf(parameter.defaultValue.toString())));
            break;
        }
        case OperationParameter::Type::Colour:
            addColour(parameter.name, label, parameter.defaultValue.value<QColor>());
            break;
        }
    }
    // A second pass, because the parameter a row depends on may come later in the list and needs
    // its own row before showOnlyFor() reads it.
    for (const OperationParameter &parameter : type.parameters) {
        const OperationParameter *choice = type.parameter(parameter.onlyFor);
        if (!choice)
            continue;
        QList<int> shown;
        // Names become combo indices: for the choices A, B, C, the names B and C give {1, 2}.
        for (const QString &name : parameter.onlyForChoices)
            shown << int(choice->choices.indexOf(name));
        showOnlyFor(parameter.name, choice->name, shown);
    }
}

// Starts from a copy of `base` and overwrites only the parameters that have a row; the others keep
// the value `base` gave them.
Operation FilterDialog::operation(const Operation &base) const
{
    Operation result = base;
    if (!base.isValid())
        return result;
    for (const OperationParameter &parameter : base.type()->parameters) {
        if (!rows.contains(parameter.name))
            continue;
        switch (parameter.type) {
        case OperationParameter::Type::Integer:
            result.set(parameter.name, value(parameter.name));
            break;
        case OperationParameter::Type::Number:
            break;
        case OperationParameter::Type::Boolean:
            result.set(parameter.name, value(parameter.name) != 0);
            break;
        case OperationParameter::Type::Choice:
            // The combo box shows translated texts, so the index is turned back into the
            // untranslated name that the operation stores.
            result.set(parameter.name, parameter.choices.value(value(parameter.name)));
            break;
        case OperationParameter::Type::Colour:
            result.set(parameter.name, colour(parameter.name));
            break;
        }
    }
    return result;
}

// The reverse of operation(): fills the fields from an operation, leaving the dialog alone if it
// is invalid.
void FilterDialog::setOperation(const Operation &operation)
{
    if (!operation.isValid())
        return;
    for (const OperationParameter &parameter : operation.type()->parameters) {
        if (!rows.contains(parameter.name))
            continue;
        switch (parameter.type) {
        case OperationParameter::Type::Integer:
            setValue(parameter.name, operation.integer(parameter.name));
            break;
        case OperationParameter::Type::Number:
            break;
        case OperationParameter::Type::Boolean:
            setValue(parameter.name, operation.boolean(parameter.name) ? 1 : 0);
            break;
        case OperationParameter::Type::Choice:
            setValue(parameter.name, operation.choiceIndex(parameter.name));
            break;
        case OperationParameter::Type::Colour:
            setColour(parameter.name, operation.colour(parameter.name));
            break;
        }
    }
}

// Until a maker is set, changed() stops short of the preview, so rows can be added and filled
// first; the call here then shows the first one.
void FilterDialog::setPreviewMaker(PreviewMaker maker)
{
    previewMaker = std::move(maker);
    changed();
}

void FilterDialog::changed()
{
    for (const Row &row : qAsConst(rows)) {
        if (row.choiceKey.isEmpty())
            continue;
        // Hiding affects only the display: a hidden field keeps its value, and value(), values()
        // and operation() still read it.
        const bool shown = row.choices.contains(value(row.choiceKey));
        row.field->setVisible(shown);
        row.label->setVisible(shown);
    }
    if (isVisible())
        adjustSize();
    if (!preview || !previewMaker)
        return;
    // An empty result from the maker means there is nothing to show, so the last preview is taken
    // off the document.
    if (PaintWidget::PlacedPreview shown = previewMaker())
        preview->show(std::move(shown));
    else
        preview->clear();
}
