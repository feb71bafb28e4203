#pragma once

#include <string>
#include <vector>

struct RgbImage;

// The helper's connection to SANE: opened once per run, it lists the scan sources and scans from
// one of them. Sources are numbered from 1 in the order SANE reports them.
class SaneSession
{
public:
    SaneSession() = default;
    ~SaneSession();
    SaneSession(const SaneSession &) = delete;
    SaneSession &operator=(const SaneSession &) = delete;

    bool open(std::string &error);
    bool isOpen() const { return opened; }
    void close();

    // One readable name per source, in SANE's order.
    bool listSources(std::vector<std::string> &names, std::string &error);
    bool scan(int number, RgbImage &picture, std::string &error);

private:
    bool opened = false;
};
