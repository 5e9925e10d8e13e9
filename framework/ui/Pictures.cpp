// Pictures read by file name from the application's resources folder.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "ui/QtBridge.h"
#include "ui/TestSeam.h"

namespace qtui {

namespace {

std::string gResourcesFolder; // set by a test; empty: search beside the executable

std::filesystem::path ExecutableFolder() {
    if (QCoreApplication::instance())
        return std::filesystem::path(
            QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

std::vector<std::filesystem::path> Folders() {
    if (!gResourcesFolder.empty()) return {std::filesystem::path(gResourcesFolder)};
    const std::filesystem::path exe = ExecutableFolder();
    return {exe / "resources",
            (exe / ".." / "share" / "corvessa" / "resources").lexically_normal()};
}

// A picture that fails leaves its place blank, which nobody takes for a broken installation: each
// picture that fails says so on standard error, once, however often it is asked for again.
Ref<Picture> Failed(std::string_view fileName, const std::string& why) {
    static std::set<std::string, std::less<>> told;
    if (told.insert(std::string(fileName)).second)
        std::cerr << "Picture \"" << fileName << "\" " << why
                  << "; the place that shows it stays blank." << std::endl;
    return nullptr;
}

std::string Searched(const std::vector<std::filesystem::path>& folders) {
    std::string text;
    for (const std::filesystem::path& folder : folders)
        text += (text.empty() ? "" : " or in ") + folder.string();
    return text;
}

} // namespace

// The name is a file name, used exactly as given: "Neon?.png" has a literal question mark, and
// nothing here expands patterns. A name with a folder in it is no resource.
} // namespace qtui

Ref<Picture> QtToolkit::LoadPicture(std::string_view fileName) {
    using namespace qtui;
    const std::vector<std::filesystem::path> folders = Folders();
    if (fileName.empty() || fileName.find('/') != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos || fileName == "." || fileName == "..")
        return Failed(fileName, "is no file name to look for in " + Searched(folders));
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path path = folder / std::string(fileName);
        const QString qpath = QFile::decodeName(path.c_str());
        if (!QFileInfo(qpath).isFile()) continue;
        QImageReader reader(qpath);
        reader.setDecideFormatFromContent(true);
        QImage image = reader.read();
        if (image.isNull()) // there, but not a picture
            return Failed(fileName, "in " + folder.string() + " cannot be read (" +
                                        reader.errorString().toStdString() + ")");
        return std::make_shared<QtPicture>(std::move(image));
    }
    return Failed(fileName, "was not found in " + Searched(folders));
}

void SetResourcesFolder(std::string_view folder) { qtui::gResourcesFolder = std::string(folder); }
