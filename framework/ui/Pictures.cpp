// Pictures read by file name from the application's resources folder.

#include "ui/QtBridge.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <filesystem>
#include <system_error>
#include <vector>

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
    return {exe / "resources", exe / ".." / "share" / "corvessa" / "resources"};
}

} // namespace

// The name is a file name, used exactly as given: "Neon?.png" has a literal question mark, and
// nothing here expands patterns. A name with a folder in it is no resource.
Ref<Picture> LoadPicture(std::string_view fileName) {
    if (fileName.empty() || fileName.find('/') != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos || fileName == "." || fileName == "..")
        return nullptr;
    for (const std::filesystem::path& folder : Folders()) {
        const std::filesystem::path path = folder / std::string(fileName);
        const QString qpath = QFile::decodeName(path.c_str());
        if (!QFileInfo(qpath).isFile()) continue;
        QImageReader reader(qpath);
        reader.setDecideFormatFromContent(true);
        QImage image = reader.read();
        if (image.isNull()) return nullptr; // there, but not a picture
        return std::make_shared<QtPicture>(std::move(image));
    }
    return nullptr;
}

} // namespace qtui

void SetResourcesFolder(std::string_view folder) {
    qtui::gResourcesFolder = std::string(folder);
}
