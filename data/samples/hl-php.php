<html>
<body>
<!-- page -->
<?php
// A small PHP sample.
$count = 3;
/* greet */
for ($i = 0; $i < $count; $i++) {
    echo "Hello " . $i . '!';
}
?>
<p class="done">Done</p>
</body>
</html>
