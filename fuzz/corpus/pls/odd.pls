[playlist]
File1=
File=x
File3=http://example.invalid/stream
