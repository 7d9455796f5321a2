#pragma once
// A model host for benchmarks: every message box answers its first button and logs go nowhere,
// so a benchmark never stops on a question.

#include "model/ModelHost.h"

class QuietHost : public ModelHost {
public:
    int ShowMessageBox(const QString &, int, int, const QString &) override { return 1; }
    void LogMessage(const QString &) override {}
};
