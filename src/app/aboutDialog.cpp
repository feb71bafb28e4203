#include "aboutDialog.h"
#include "ui_aboutDialog.h"

#include <QCoreApplication>
#include <QPixmap>

aboutDialog::aboutDialog(QWidget *parent) : QDialog(parent), ui(new Ui::aboutDialog)
{
    ui->setupUi(this);

    ui->creditsTextArea->hide();
    // Credits go to the contributors as a group and to the libraries the editor stands on.
    ui->creditsTextArea->setHtml(
        tr("<b>Development</b><br>"
           "The Canvaro Studio contributors<br>"
           "<br>"
           "<b>Artwork</b><br>"
           "The Canvaro Studio contributors<br>"
           "<br>"
           "<b>Built with</b><br>"
           "Qt: application framework, painting and printing<br>"
           "GraphicsMagick (Magick++): filters, flood fill and colour regions<br>"));

    ui->appLogo->setPixmap(QPixmap(QStringLiteral(":/pixmaps/pixmaps/logo.png")));
    ui->appName->setText(QCoreApplication::applicationName());
    ui->appVersion->setText(QCoreApplication::applicationVersion());
    ui->appDescription->setText(tr("A simple but featureful editor."));
    ui->appUrl->setText(tr("<a href=\"https://canvaro-studio.example.org/\">"
                           "https://canvaro-studio.example.org/</a>"));
}

aboutDialog::~aboutDialog()
{
    delete ui;
}

void aboutDialog::on_pushButton_clicked()
{
    close();
}

void aboutDialog::on_pushButton_2_clicked()
{
    ui->creditsTextArea->setVisible(!ui->creditsTextArea->isVisible());
    // Grow to give the credits their room rather than squeezing them into a few lines.
    if (ui->creditsTextArea->isVisible())
        resize(width(), qMax(height(), sizeHint().height()));
}
