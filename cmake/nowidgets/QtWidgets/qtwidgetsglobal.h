// Every QtWidgets header includes this one first. Libraries that must stay free of
// widgets (data access, print model, postings) put this folder first on their
// include path, so a widget include there stops the build here.
#error "A widget-free library includes a QtWidgets header: widgets belong in a screens library."
