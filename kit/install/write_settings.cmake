# Run by cmake --install: writes each product's INI file and the registry file with the
# folders of the prefix installed to (DESTDIR, when set, is put in front of where they go
# but not into their contents).
if(IS_ABSOLUTE "${TAVK_KIT_ROOT}")
    set(root "${TAVK_KIT_ROOT}")
else()
    set(root "${CMAKE_INSTALL_PREFIX}/${TAVK_KIT_ROOT}")
endif()
foreach(product ZAR ZODED)
    set(PRODUCT_HOME "${root}/${product}")
    configure_file("${TAVK_KIT_TEMPLATES}/product.ini.in"
                   "$ENV{DESTDIR}${PRODUCT_HOME}/bin/${product}.ini" @ONLY)
    message(STATUS "Installing: $ENV{DESTDIR}${PRODUCT_HOME}/bin/${product}.ini")
endforeach()
set(KIT_ROOT "${root}")
configure_file("${TAVK_KIT_TEMPLATES}/registry.reg.in" "$ENV{DESTDIR}${root}/registry.reg" @ONLY)
message(STATUS "Installing: $ENV{DESTDIR}${root}/registry.reg")
