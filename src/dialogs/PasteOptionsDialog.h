#pragma once

#include <QDialog>

namespace Ui {
class PasteOptionsDialog;
}

// Paste Special: where the clipboard's image goes.
class PasteOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    enum Place
    {
        NewImage,
        IntoSelection,
        OriginalPosition
    };

    // `intoSelection` and `original` say whether those places are open.
    PasteOptionsDialog(bool intoSelection, bool original, QWidget *parent = nullptr);
    ~PasteOptionsDialog() override;

    Place place() const;

private:
    Ui::PasteOptionsDialog *ui;
};
