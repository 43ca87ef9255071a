lumivo_fuzzer(png_reader DATA png lumivo_imaging ZLIB::ZLIB)
