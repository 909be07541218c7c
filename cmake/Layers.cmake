# The layers, lowest first; each is a folder and a static library quelt_<folder>. A folder may use
# only its own layer and those before it. The core layers build without Qt.
set(QUELT_CORE_LAYERS res io settings device image expr pool plot vector solid)
set(QUELT_QT_LAYERS platform docview app)
set(QUELT_LAYERS ${QUELT_CORE_LAYERS} ${QUELT_QT_LAYERS})
