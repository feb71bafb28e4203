// ScanImage.exe: lists scan sources and scans pictures for the editor.
//
// The command line is a sequence of command words, carried out in order:
//   cdsm   open the source manager (SANE)
//   lds    list the sources on standard output, one "N:name" line each, numbered from 1
//   cdsN   choose source N for the following scan (source 1 until one is chosen)
//   scan   scan from the chosen source into FROM_SCANNER.bmp in the working directory (private
//          to the user: the file is made afresh with mode 0600, and nothing that already bears
//          its temporary name, FROM_SCANNER.bmp.part, is ever written through)
//   q      quit; later words are ignored
// Problems go to standard error and end the run with exit code 1.

#include "BmpWriter.h"
#include "RgbImage.h"
#include "SaneSession.h"
#include "Watchdog.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char resultName[] = "FROM_SCANNER.bmp";
// The picture is written under another name first, so that the editor never finds half a file.
const char partialName[] = "FROM_SCANNER.bmp.part";

int fail(const std::string &message)
{
    std::fprintf(stderr, "ScanImage.exe: %s\n", message.c_str());
    return 1;
}

// The number after "cds": decimal digits only, at least 1.
bool parseSource(const std::string &digits, int &number)
{
    if (digits.empty() || digits.size() > 6)
        return false;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    number = std::stoi(digits);
    return number >= 1;
}

int run(SaneSession &session, const std::vector<std::string> &words)
{
    // An earlier picture must not pass for the result of a scan that fails.
    for (const std::string &word : words) {
        if (word == "scan")
            std::remove(resultName);
    }

    std::string error;
    int source = 1;
    for (const std::string &word : words) {
        if (word == "q")
            break;
        if (word == "cdsm") {
            if (!session.open(error))
                return fail(error);
        } else if (word == "lds") {
            std::vector<std::string> names;
            if (!session.open(error) || !session.listSources(names, error))
                return fail(error);
            // One write for the whole list, so that the reader gets it in one piece.
            std::string listing;
            for (std::size_t i = 0; i < names.size(); ++i)
                listing += std::to_string(i + 1) + ":" + names[i] + "\n";
            std::fwrite(listing.data(), 1, listing.size(), stdout);
            std::fflush(stdout);
            if (names.empty())
                std::fprintf(stderr, "ScanImage.exe: no scan sources were found\n");
        } else if (word.compare(0, 3, "cds") == 0) {
            if (!parseSource(word.substr(3), source))
                return fail("\"" + word + "\" does not name a source; use cds1, cds2 and so on");
        } else if (word == "scan") {
            RgbImage picture;
            if (!session.open(error) || !session.scan(source, picture, error))
                return fail(error);
            if (!BmpWriter::write(picture, partialName, error))
                return fail(error);
            if (std::rename(partialName, resultName) != 0) {
                std::remove(partialName);
                return fail(std::string("cannot store the picture as ") + resultName);
            }
        } else {
            return fail("unknown command word \"" + word + "\"");
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: ScanImage.exe cdsm lds q\n"
                             "       ScanImage.exe cdsm cdsN scan q\n");
        return 1;
    }
    SaneSession session;
    int status;
    try {
        status = run(session, std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception &exception) {
        status = fail(exception.what());
    }
    // Everything is reported and written by now; only unloading the backends is left.
    Watchdog::arm(5, status, std::string());
    session.close();
    return status;
}
