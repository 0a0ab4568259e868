#include "app/imagefilters.h"

namespace kino::app {

// The first filter offers every kind the image library reads, not only JPEG and BMP.
QStringList ImageFileFilters() {
    return {"All Supported Image files (*.JPG *.JPEG *.BMP *.PNG *.GIF)", "JPEG Files (*.jpg *.jpeg)",
            "BMP Files (*.bmp)", "PNG Files (*.png)", "GIF Files (*.gif)"};
}

}  // namespace kino::app
