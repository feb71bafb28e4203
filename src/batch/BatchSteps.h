#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <limits>
#include <stdexcept>

class OperationProgress;

// The operations a batch recipe may name: each maps a step name and its JSON parameters to an
// image function. An operation joins with one add() line in BatchSteps.cpp; the dialog and the
// command line learn of it from here.
class BatchSteps
{
    Q_DECLARE_TR_FUNCTIONS(BatchSteps)
public:
    // Thrown by a step that refuses its parameters or the image it would make; `reason` is for
    // the user.
    struct Refused : std::invalid_argument
    {
        explicit Refused(const QString &reason)
            : std::invalid_argument(reason.toStdString()), reason(reason)
        {
        }
        QString reason;
    };

    // Throws std::exception (a library error, OperationProgress::OperationCancelled, or Refused);
    // runs on any thread.
    using Function =
        std::function<QImage(const QImage &, const QJsonObject &parameters, OperationProgress &)>;

    // The whole numbers a parameter takes.
    struct Range
    {
        int minimum = std::numeric_limits<int>::min();
        int maximum = std::numeric_limits<int>::max();
        int multiple = 1;
    };

    struct Step
    {
        QString name;
        // Untranslated, in the context "BatchSteps"; shown through label().
        const char *title = nullptr;
        // Every parameter the step reads, with its default; empty for a step without any. A
        // parameter that is given has its default's type: a whole number when the default is
        // one, true or false, or text.
        QJsonObject defaults;
        Function apply;
        // Narrower than the types: the whole numbers a parameter takes, and the texts it may be
        // (any text when it has no list).
        QHash<QString, Range> ranges = {};
        QHash<QString, QStringList> choices = {};

        QString label() const;
        // Why `parameters` do not suit the step, naming the parameter; empty when they do. Names
        // the step does not read are left alone, as the dialog keeps them.
        QString refusal(const QJsonObject &parameters) const;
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
