// Reading the request record of the pipe server tool.
#include "pipebytes.h"

#include <sstream>

namespace
{

// Takes lower-case digits only; -1 marks any other character, upper-case A to F included.
int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

} // namespace

std::vector<std::string> RecordedRequests(const std::string& record)
{
    std::vector<std::string> requests;
    std::istringstream lines(record);
    std::string line;
    while (std::getline(lines, line))
    {
        std::string bytes;
        for (size_t i = 0; i + 1 < line.size(); i += 2)
        {
            const int high = HexDigit(line[i]), low = HexDigit(line[i + 1]);
            if (high < 0 || low < 0)
                break;
            bytes += static_cast<char>(high * 16 + low);
        }
        // An odd last digit or a bad character leaves fewer bytes than half the line, so the line
        // itself is returned: "4a5" yields one byte, and 2 is not 3. An empty line passes as an
        // empty request.
        requests.push_back(bytes.size() * 2 == line.size() ? bytes : line);
    }
    return requests;
}
