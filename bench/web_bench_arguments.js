// The benchmark page's command line: ?arg=--seconds&arg=30 gives "--seconds 30".
Module.arguments = new URLSearchParams(location.search).getAll('arg');
