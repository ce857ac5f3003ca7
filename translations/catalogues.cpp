// Holds the module's compiled catalogues (:/i18n/*.qm); the code that reads them is the
// language dispatcher.
