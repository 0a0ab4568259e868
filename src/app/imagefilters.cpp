#include "app/imagefilters.h"

namespace kino::app {

QStringList ImageFileFilters() {
    return {"All Supported Image files (*.JPG *.BMP)", "JPEG Files (*.jpg)", "BMP Files (*.bmp)",
            "PNG Files (*.png)", "GIF Files (*.gif)"};
}

}  // namespace kino::app
