#include "output_format.h"

namespace {

OutputChoice& Choice() {
    static OutputChoice choice;
    return choice;
}

bool ParseQuality(const std::string& text, int& quality) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    quality = std::stoi(text);
    return quality >= 1 && quality <= 100;
}

}  // namespace

bool TakeOutputOptions(std::vector<std::string>& args, OutputChoice& choice, std::string& error) {
    for (std::size_t i = 0; i < args.size() && args[i] != "--";) {
        const std::string& name = args[i];
        if (name != "--format" && name != "--quality") {
            ++i;
            continue;
        }
        if (i + 1 == args.size() || args[i + 1] == "--") return error = name + " に値を指定してください", false;
        const std::string value = args[i + 1];
        if (name == "--format") {
            choice.format = formats::FormatNamed(value);
            if (!choice.format || !formats::Writable(*choice.format))
                return error = "--format には bmp、png、jpg、webp、tif のどれかを指定してください: " + value, false;
        } else if (!ParseQuality(value, choice.quality)) {
            return error = "--quality には 1 から 100 までの数を指定してください: " + value, false;
        }
        args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    }
    return true;
}

void SetOutputChoice(const OutputChoice& choice) { Choice() = choice; }

const OutputChoice& OutputChoiceOfRun() { return Choice(); }

formats::Format OutputFormatFor(const std::string& out) {
    if (Choice().format) return *Choice().format;
    if (out == "-") return formats::Format::Bmp;
    return formats::FormatOfExtension(out).value_or(formats::Format::Bmp);
}
