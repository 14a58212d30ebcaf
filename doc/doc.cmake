# Documentation: manual pages, completion, attribute reference.
