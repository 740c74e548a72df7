/*
 * Decodes JPEG bytes row by row into an RGB image, with libjpeg's fatal errors turned into a null
 * image by a jump back into the decoder.
 */
#include "XlsJpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace xls {
namespace {

// pub must stay the first member: libjpeg hands back a pointer to it, which onError casts to the
// whole struct.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, hence the jump.
void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void onMessage(j_common_ptr) {}

} // namespace

QImage decodeJpeg(const QByteArray& jpeg, double* dpiX)
{
    if (dpiX) *dpiX = 96;
    if (jpeg.isEmpty()) return {};
    jpeg_decompress_struct info {};
    ErrorManager err {};
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = onMessage;
    QImage image;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        // QImage pads its rows to four bytes, so the address is asked for each row.
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (dpiX) {
        // Unit 2 is dots per centimetre: 118 becomes 299.72 dpi.
        if (info.density_unit == 1 && info.X_density > 0) *dpiX = info.X_density;
        else if (info.density_unit == 2 && info.X_density > 0) *dpiX = info.X_density * 2.54;
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

} // namespace xls
