#pragma once

#include <QDialog>

namespace Ui {
class PasteSpecialDialog;
}

// Paste Special: where the clipboard's image goes.
class PasteSpecialDialog : public QDialog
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
    PasteSpecialDialog(bool intoSelection, bool original, QWidget *parent = nullptr);
    ~PasteSpecialDialog() override;

    Place place() const;

private:
    Ui::PasteSpecialDialog *ui;
};
