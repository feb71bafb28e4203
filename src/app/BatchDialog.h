#pragma once

#include "BatchRecipe.h"

#include <QDialog>

class BatchRunner;

namespace Ui {
class BatchDialog;
}

// Automate > Batch: a recipe edited, saved and loaded, and run over many files by a BatchRunner
// on every core while the window goes on painting; at the end, the files that failed and why.
// The recipe is remembered in the settings for the next time.
class BatchDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BatchDialog(QWidget *parent = nullptr);
    ~BatchDialog() override;

    BatchRecipe recipe() const;
    void setRecipe(const BatchRecipe &recipe);
    // Starts the batch of the recipe shown; false, with a message, when it cannot start.
    bool start();
    bool isRunning() const;

protected:
    void reject() override;

private slots:
    void on_buttonAddFiles_clicked();
    void on_buttonRemoveFiles_clicked();
    void on_buttonFolder_clicked();
    void on_buttonAddStep_clicked();
    void on_buttonRemoveStep_clicked();
    void on_buttonStepUp_clicked();
    void on_buttonStepDown_clicked();
    void on_buttonOutput_clicked();
    void on_buttonLoad_clicked();
    void on_buttonSave_clicked();
    void on_buttonStart_clicked();
    void on_buttonCancel_clicked();
    void on_buttonClose_clicked();
    void on_listSteps_currentRowChanged(int row);
    void on_lineEditParameters_editingFinished();

private:
    void addStepItem(const BatchRecipe::Step &step, int row = -1);
    void moveStep(int by);
    void setRunning(bool running);
    void showFinished();

    Ui::BatchDialog *ui;
    BatchRunner *runner = nullptr;
};
