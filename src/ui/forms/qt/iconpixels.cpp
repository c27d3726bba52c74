// Builds the program's window icon into the program: reads each PNG named on the command
// line and writes a C++ source that holds its pixels and gives them to the Qt back end
// before main (programicon.h).
//
//   icon_pixels OUTPUT.cpp PNG...

#include <QImage>
#include <QString>
#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: icon_pixels OUTPUT.cpp PNG...\n", stderr);
        return 2;
    }
    std::ostringstream source;
    source << "// Made at build time by icon_pixels from the program's PNG icons.\n"
              "#include \"forms/qt/programicon.h\"\n\n"
              "namespace {\n\n";
    std::ostringstream list;
    for (int i = 2; i < argc; ++i) {
        const QImage read(QString::fromLocal8Bit(argv[i]), "PNG");
        if (read.isNull() || read.width() != read.height()) {
            std::fprintf(stderr, "icon_pixels: %s is not a square PNG\n", argv[i]);
            return 1;
        }
        const QImage image = read.convertToFormat(QImage::Format_ARGB32);
        const int size = image.width();
        source << "const std::uint32_t kPixels" << size << "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size; ++x) {
                char value[16];
                std::snprintf(value, sizeof value, "0x%08x,", unsigned(row[x]));
                source << (x % 8 == 0 ? "\n    " : " ") << value;
            }
        }
        source << "\n};\n\n";
        list << "    {" << size << ", kPixels" << size << "},\n";
    }
    source
        << "const forms::qt::IconPicture kPictures[] = {\n"
        << list.str()
        << "};\n\n"
           "[[maybe_unused]] const bool given = (forms::qt::giveProgramIcon(kPictures), true);\n\n"
           "}  // namespace\n";

    std::ofstream output(argv[1], std::ios::binary);
    output << source.str();
    output.close();
    if (!output) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
