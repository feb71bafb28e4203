#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class OperationProgress;

// The operations a batch recipe may name: each maps a step name and its JSON parameters to an
// image function. An operation joins with one add() line in BatchSteps.cpp; the dialog and the
// command line learn of it from here.
class BatchSteps
{
    Q_DECLARE_TR_FUNCTIONS(BatchSteps)
public:
    // Throws std::exception (a library error, OperationProgress::OperationCancelled, or
    // std::invalid_argument for parameters that make no sense); runs on any thread.
    using Function =
        std::function<QImage(const QImage &, const QJsonObject &parameters, OperationProgress &)>;

    struct Step
    {
        QString name;
        // Untranslated, in the context "BatchSteps"; shown through label().
        const char *title = nullptr;
        // Every parameter the step reads, with its default; empty for a step without any.
        QJsonObject defaults;
        Function apply;

        QString label() const;
    };

    // Null for an unknown name.
    static const Step *find(const QString &name);
    // In the order they were added.
    static QStringList names();
    // For operations kept elsewhere, before any batch runs; a name given twice replaces the first.
    static void add(Step step);

private:
    static std::deque<Step> &steps();
};
