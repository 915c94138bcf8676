// The list-directed and fixed-column readers of the program's text files.
// The first byte of the input chooses what is read, the rest is the text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "services/fixed_text.h"
#include "services/fortran_read.h"

using namespace qavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no choice, and size - 1 below would wrap round.
    if (size == 0) return 0;
    const unsigned choice = data[0];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    // List-directed reads until the first failure.
    {
        fortran::ListReader reader(text);
        int i = 0;
        float f = 0;
        double d = 0;
        std::string s;
        FixedText name(20);
        std::array<float, 12> months{};
        // Holds zero to six elements; a choice of 14 gives an empty vector to read into.
        std::vector<int> numbers(choice % 7);
        for (int n = 0; n < 64; ++n) {
            fortran::ReadStatus st;
            // The choice sets the starting case and n steps through the rest: choice 4 runs 4, 5,
            // 0, 1 and so on, mixing reads on one reader.
            switch ((choice + n) % 6) {
            case 0: st = reader.read(i, f, s); break;
            case 1: st = reader.read(name, d); break;
            case 2: st = reader.read(months); break;
            case 3: st = reader.read(numbers, i); break;
            case 4: st = reader.read(s); break;
            default: {
                std::string line;
                // readLine reports failure as a bool, so it is turned into a failed status for the
                // shared test below to end the loop.
                if (!reader.readLine(line)) st = fortran::ReadStatus(fortran::ReadError{});
                break;
            }
            }
            if (!st) {
                (void)st.error().message();
                break;
            }
        }
    }
    // Fixed-column fields of each line.
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        int year = 0;
        float value = 0;
        double big = 0;
        std::string field;
        fortran::FixedRecord r(line, ++number);
        r.I(year, 1 + choice % 5, 4).A(field, 5, 1 + choice % 20);
        // The fields start at 12, 19 and so on up to 89, so a short line is also asked for columns
        // past its end.
        for (int k = 0; k < 12; ++k) r.F(value, 12 + 7 * k, 7);
        r.F(big, 1, 1 + choice % 30);
        if (!r.ok()) (void)r.status().error().message();
    }
    return 0;
}
